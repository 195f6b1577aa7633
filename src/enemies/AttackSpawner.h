// AttackSpawner: a move that spawns attacks without being one: the missile shooter, the array
// of bombs, the squared-off ring. A clear kills the attacks it spawned like any others, and
// stops the spawner itself: nothing more comes after the clear, and what it let go of where no
// clear reaches (the array's bombs at the scene's top level) ends within a second.
#pragma once

namespace rr {

class GameObject;

class AttackSpawner {
 public:
  virtual ~AttackSpawner() = default;
  /// The clear: no further piece, and no piece it let go of hurts any more.
  virtual void StopSpawning() = 0;

  /// StopSpawning on every active spawner under `root` (its whole tree). Returns how many.
  static int StopSpawnersUnder(GameObject* root);
};

}  // namespace rr
