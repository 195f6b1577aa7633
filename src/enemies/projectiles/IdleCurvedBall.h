// IdleCurvedBall: the "CurvedBall" move with IsIdle. The ball appears at `startPosition`, spins
// in place for `duration` seconds, hurting the ship it touches, and then kills itself with
// Clear: a 0.4 s shrink, after which it and its marker are gone.
#pragma once

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class IdleCurvedBall : public EnemyAttack {
 public:
  static constexpr float KILL_SHRINK_TIME = 0.4f;  // seconds

  Vector2 startPosition;
  float duration = 1;        // seconds of spinning
  float rotationSpeed = 70;  // degrees/s
  Ref<GameObject> sprite;
  Ref<GameObject> finalPositionIndicator;
  Ref<EnemyBase> attachedEnemy;  // never set: the idle ball gets no boss

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;

  float lifetime() const { return _lifetime; }

  static void RegisterMove();

 private:
  float _lifetime = 0;
  bool _ending = false;
};

}  // namespace rr
