// ArrayOfBombsController: the spawner of the "ArrayOfBombs" move. On its first frame it moves to
// the boss, drops `bombCount` array bombs (template `bombTemplate`, at the scene's top level) at
// random whole perimeter angles, and puts its first child, the safe zone (tagged
// "ArrayBombSafeZone"), at another random whole angle with its up axis toward the boss's
// centre. The bombs then live on their own; once the last one is gone (defused or blown) the
// controller and its safe zone go too, so no stray zone is left on the outline. A clear takes
// every bomb off the outline at once (no blast), and with them the controller.
#pragma once

#include <string>
#include <vector>

#include "enemies/AttackSpawner.h"
#include "fight/EnemyBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class ArrayOfBombsController : public Component, public AttackSpawner {
 public:
  std::string bombTemplate = "ArrayBomb";
  int bombCount = 0;
  float bombStartSize = 0;  // scale
  float growthSpeed = 0;    // scale per second
  float timeToExplode = 0;  // seconds
  Ref<EnemyBase> attachedEnemy;  // the boss, handed over by the timeline
  std::vector<Ref<GameObject>> bombs;

  void OnStart() override;
  void OnUpdate() override;
  /// Defuses every bomb still out (ArrayBomb::Defuse).
  void StopSpawning() override;
  static void RegisterMove();
};

}  // namespace rr
