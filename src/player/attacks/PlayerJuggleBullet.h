// PlayerJuggleBullet: one juggled ball. Tossed up from the juggler zone over 0.4 s (growing,
// spinning up, along the throw curves), it leaves the ship and homes on its target. The first
// boss or orbiter it touches takes its damage and sends it back into the arena (toward an
// attack-speed zone's centre, toward the arena from outside the outline, else turned
// 200–300 degrees), steering round other balls and pickups. Caught by the juggler zone it flies
// home (the permanent ball at once, with a hit-stop) and is a ball in hand again; reaching the
// outline it lands as a JugglePickUp.
//
// Templates "JuggleBall_Slow", "_Medium", "_Fast" (RegisterTemplates).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "player/PlayerAttack.h"

namespace rr {

class EnemyBase;
class Rigidbody2D;
class TrailRenderer;

class PlayerJuggleBullet : public Component {
 public:
  static constexpr const char* BOUNCE_CUE = "SFX_KAV_PickupBounce";
  static constexpr const char* TEMPLATE_PREFIX = "JuggleBall_";  // + Slow, Medium, Fast
  static constexpr float RETURN_ACCELERATION = 70;  // units per second, per second
  static constexpr float AVOID_AHEAD = 1.25f;       // world units ahead of the first traffic ray
  static constexpr float AVOID_TURN = 10;           // degrees per try
  static constexpr int AVOID_TRIES = 10;
  static constexpr float CATCH_FREEZE = 0.05f;      // seconds of hit-stop
  static constexpr float KILL_TIME = 1;             // seconds

  int _damage = 0;
  int mainDamage = 60, secondaryDamage = 40;
  float launchSpeed = 16, reboundSpeed = 11;        // world units per second
  std::string hitVFX;
  Ref<Rigidbody2D> body;
  EnemyHitType _enemyHitType = EnemyHitType::None;
  Ref<EnemyBase> _attachedEnemy;
  std::string jugglerPickup;                        // template of the pickup
  Vector3 _powerUpPosition;
  float _powerUpRadius = 0;
  bool _insidePowerUpArea = false;
  Ref<GameObject> _playerAttackOrigin;
  Ref<GameObject> _playerTransform;
  Ref<GameObject> _currentTarget;
  Ref<GameObject> _spriteTransform;
  float reboundRangeMin = 200, reboundRangeMax = 300;  // degrees
  float _directionModifier = 1;
  bool _permanentBullet = false;
  bool _returningToPlayer = false;
  Ref<GameObject> _returnPoint;
  float returnToPlayerSpeed = 14;                   // per second
  float pickUpDistance = 0.3f;                      // world units
  Ref<TrailRenderer> trail;
  float _rotationSpeed = 0;
  float maxRotationSpeed = 1000;                    // degrees per second
  Vector2 animationOffset;                          // world units added to the aim
  AnimationCurve throwCurveX, throwCurveY;
  Vector2 _currentThrowPosition;
  Vector2 throwPosition{0.8f, 1.2f};
  bool _caught = false;
  bool _travellingToArena = false;

  void StartAttack(GameObject* playerAttackOrigin, GameObject* target, float timeToShoot);
  void MakeFirstBullet();
  /// Flies home to `player`'s juggler zone.
  void Recall(GameObject* player);
  void SetEnemy(EnemyBase* enemy) { _attachedEnemy = enemy; }
  bool IsPermanentBullet() const { return _permanentBullet; }
  bool HasHit() const { return _enemyHitType != EnemyHitType::None; }
  void KillAttack();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnContactStart(Collider2D& other) override;

  /// The physics layer of balls and pickups ("Juggle").
  static int JuggleLayer();
  static void RegisterTemplates();

 private:
  Routine Toss(float seconds);
  void FlyAlong(Vector2 direction, float speed);
  void HitEnemy(GameObject& hit);
  Vector2 AvoidTraffic(Vector2 direction) const;
  void ReturnTo(GameObject* point);
  void SpawnPickUpAndDestroy();
  bool _tossing = false;
  bool _killing = false;
  int _gameFinished = 0;
};

}  // namespace rr
