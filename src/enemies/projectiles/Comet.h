// Comet: the "Comet" move. A spinning body that first lays a trail toward its target (a fixed
// point, or the ship when `endOnPlayer`: the trail's head keeps bending toward the moving ship)
// at `lockOnSpeed`, one vertex every `timeToPoint` seconds. When the head comes within 1 unit of
// the target, or a homing trail has chased the ship for `maxHomingTime` without reaching it (a
// ship faster than the head would otherwise be chased around the whole road, and the warning
// would cover all of it), the trail locks: the body then flies along it, eating it from behind, at
// `travelSpeed` growing by `acceleration`, and explodes (a CometExplosion) at its end. Touching
// the ship hurts it at the start of a contact and on every frame of it; a hit that lands
// explodes the comet, a refused one (immunity, shield) leaves it going.
//
// Killed, a comet stops hurting at once; one that has not locked retracts its trail, shrinks
// its body away and is then removed; one already locked keeps flying and explodes (a blast of
// nothing, its body shrunk away) at the (retracting) end of its trail.
#pragma once

#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class LineRenderer;
class Renderer;
class SpriteRenderer;

class Comet : public EnemyAttack {
 public:
  static constexpr const char* LINE_CUE = "KAV_SFX_CometLine";
  static constexpr const char* LOCK_CUE = "KAV_SFX_CometAsteroid";
  static constexpr const char* LAND_CUE = "KAV_SFX_CometLand";
  static constexpr float LOCK_DISTANCE = 1.0f;     // units from the target at which the trail locks
  static constexpr float VERTEX_REACHED = 0.3f;    // units: a trail vertex the body is this close to is passed
  static constexpr float MERGE_DISTANCE = 0.5f;    // units: retracting, the last two vertices merge this close
  static constexpr float RETRACT_RATE = 0.75f;     // of the trail's length per second, retracting

  Vector2 startPos;              // where the comet is placed
  Vector2 endPos;                // the target (the ship's position while homing)
  bool endOnPlayer = false;      // the trail homes on the ship
  float size = 1;                // scale of the body, its hit marker and its explosion
  float travelSpeed = 10;        // units/s once locked
  float acceleration = 0;        // units/s², added to travelSpeed while flying
  float rotationSpeed = 240;     // degrees/s of the body's spin, divided by size (template)
  float lockOnSpeed = 16;        // units/s of the trail's head (template)
  float timeToPoint = 0.06f;     // seconds between two trail vertices (template)
  float maxHomingTime = 1.5f;    // seconds a homing trail chases before it locks where it is (template)
  std::string explosion = "CometExplosion";                // template
  std::string hitPointVFXTemplate = "CometHitPoint";       // template of the target marker
  std::string playerTargetTemplate = "CometPlayerTarget";  // template of the reticle on the ship
  Ref<EnemyBase> attachedEnemy;  // handed over by the timeline; the comet does not need it

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void OnContactStay(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  bool positionLocked() const { return _positionLocked; }
  bool killed() const { return _killed; }
  /// The trail's vertices, as last copied.
  const std::vector<Vector3>& trail() const { return _positions; }

  static void RegisterMove();

 private:
  void DrawTrail(float dt);
  void Lock();
  void Fly(float dt);
  void Explode();
  Vector2 PlayerPosition() const;
  Routine KillRoutine(KilledFrom from);

  float _timer = 0;
  float _homingTime = 0;  // seconds the trail has been laid
  bool _killed = false;
  bool _positionLocked = false;
  bool _exploded = false;
  SoundHandle _lineSound;
  Ref<Renderer> _renderer;
  Ref<GameObject> _square;
  Ref<LineRenderer> _line;
  Ref<GameObject> _player;
  Ref<GameObject> _hitPointVFX;
  Ref<GameObject> _playerTarget;
  std::vector<Vector3> _positions;
};

}  // namespace rr
