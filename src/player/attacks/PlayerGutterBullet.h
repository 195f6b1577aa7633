// PlayerGutterBullet: the thrown gutter. It homes on its target until it hits the boss or an
// orbiter; the hit deals `damage` once, bursts damage / 3 particles and turns it back into the
// arena (toward an attack-speed zone it was thrown from, toward the centre when it hit outside
// the outline, else 40–59 degrees off its course); it lands as a pickup where it crosses the
// outline. A recalled gutter flies back to its thrower and is held again; the end of the fight
// shrinks it away.
//
// Templates "PlayerGutter_1" to "PlayerGutter_3" (RegisterTemplates), damage from
// attack_modules.json.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/PlayerAttack.h"

namespace rr {

class EnemyBase;
class Rigidbody2D;

class PlayerGutterBullet : public Component {
 public:
  static constexpr const char* TEMPLATE_PREFIX = "PlayerGutter_";  // + level
  static constexpr const char* THROW_CUE_PREFIX = "SFX_KAV_PickupThrow";  // + level
  static constexpr const char* BOUNCE_CUE = "SFX_KAV_PickupBounce";
  static constexpr float CATCH_DISTANCE = 0.8f;    // world units from the thrower
  static constexpr float ZONE_TURN_PER_RADIUS = 10;  // degrees either way per unit of zone radius
  static constexpr int BOUNCE_TURN_MIN = 40, BOUNCE_TURN_MAX = 59;  // whole degrees
  static constexpr float KILL_TIME = 1;           // seconds

  int damage = 40;
  float speed = 15;                 // world units per second
  std::string hitVFX;               // template of the hit effect
  int bulletLevel = 1;              // authored per template
  std::string gutterPickup;         // pickup template
  Ref<Rigidbody2D> body;
  Ref<EnemyBase> _attachedEnemy;
  Vector3 _powerUpPosition;
  float _powerUpRadius = 0;
  bool _insidePowerUpArea = false;
  bool _recalling = false;
  bool _travellingToArena = false;
  Ref<GameObject> _playerAttackOrigin;
  Ref<GameObject> _playerTransform;  // the thrower
  Ref<GameObject> _currentTarget;
  EnemyHitType _enemyHitType = EnemyHitType::None;

  void StartAttack(GameObject* playerAttackOrigin, GameObject* target, bool insideAttackZone, Vector3 zonePos,
                   float zoneRad);
  /// Flies back to `player`, who holds it again.
  void Recall(GameObject* player);
  void SetEnemy(EnemyBase* enemy) { _attachedEnemy = enemy; }
  /// Shrinks away over a second and is gone.
  void KillAttack();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;
  void OnContactStart(Collider2D& other) override;

  /// Registers the three gutters with the authored tuning.
  static void RegisterTemplates();

 private:
  void FlyAt(Vector3 point);
  void Fly();
  void HitEnemy(GameObject& hit);
  void SpawnPickUpAndDestroy();
  void Caught(GameObject& by);
  int _gameFinished = 0;
  bool _killing = false;
};

}  // namespace rr
