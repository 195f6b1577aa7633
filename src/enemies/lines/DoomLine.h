// DoomLine: the "DoomLine" move, a beam standing on the boss outline that travels along it by
// perimeter angle. During its warning it creeps at a third of its speed, or, with TrapPlayer,
// stays under the ship; then it sweeps at full speed for `activeTime` seconds with its collider
// on, and ends by narrowing away while creeping again. The record's Speed is negated on the
// first frame (a Speed of 30 travels at −30 perimeter degrees a second).
#pragma once

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"

namespace rr {

class BoxCollider2D;
class PlayerMovement;
class SpriteRenderer;

class DoomLine : public EnemyAttack {
 public:
  static constexpr float kEndShrinkSeconds = 0.5f;  // seconds of the closing narrowing
  static constexpr float kEndFadeSeconds = 0.25f;   // seconds of the closing fade

  Ref<EnemyBase> attachedEnemy;
  float speed = 0;                // perimeter degrees a second
  float activeTime = 1;           // seconds of the full-speed sweep
  float startAngle = 0;           // perimeter angle, degrees
  bool trapPlayer = false;        // start under the ship and follow it during the warning
  float flashTime = 1.0f;         // seconds of the warning
  float teaseRotationAngle = 10;  // kept with the other beams; unused
  float positionModifier = 2.5f;  // the outline point is divided by this
  Ref<GameObject> trail1, trail2;

  float _currentAngle = 0;
  Ref<BoxCollider2D> _collider;
  Vector3 _scale;
  bool _started = false;
  bool _ended = false;
  float _timeSpent = 0;
  bool _ranEndPhase = false;
  Ref<GameObject> _player;
  Ref<PlayerMovement> _playerMovement;

  DoomLine() { collisionActivationDelay = 0.12f; }

  /// Puts the line at perimeter angle `angle`, its up axis toward the boss's centre.
  void Place(float angle);
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  void RunEndPhase();
  void ScaleTrails(float lo, float hi);
  Ref<SpriteRenderer> _sprite;
  Color _spriteColor;
};

}  // namespace rr
