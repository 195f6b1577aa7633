// BouncyBall: the "BouncyBall" move, also its own babies. The ball waits `_timeToWait`, grows
// in the body of its size, aims at where the ship (the object named "Player") is, teases its
// line out to that point, then backs away at a random share of `startSpeed` and charges,
// accelerating to `maxSpeed` and squashing with its speed. Reaching its target, or touching the
// ship (which is hurt, whatever the hit's outcome), it explodes (a BouncyBallExplosion of its
// size) and divides: a big ball leaves two medium babies, a medium one two small ones, a small
// one none. Babies appear near the template's place, the second half a second after the first,
// and aim at the ship of their own set-up time. Killed, it shrinks away.
#pragma once

#include <array>
#include <string>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class LineRenderer;

class BouncyBall : public EnemyAttack {
 public:
  enum class BallSize : int32_t { Big = 0, Medium = 1, Small = 2 };
  enum class BouncyBallState : int32_t { Growing = 0, Shooting = 1, Destroying = 2 };

  static constexpr float GROW_TIME = 0.35f;        // seconds
  static constexpr float TEASE_STEP = 0.5f;        // units the line's end moves per step
  static constexpr float TEASE_INTERVAL = 0.01f;   // seconds between two steps
  static constexpr float BABY_DELAY = 0.5f;        // seconds between the two babies
  static constexpr float BABY_SCATTER = 4;         // units: babies appear within ± this of the template's place
  static constexpr int BABY_COUNT = 2;

  Vector2 startingPosition;                    // not read
  BallSize ballSize = BallSize::Big;
  std::array<Ref<GameObject>, 3> sizes;        // the body of each size, in BallSize order
  std::array<float, 3> bodyRadius{0.9f, 0.6f, 0.38f};  // units: the collider's radius per size
  std::string _spawnGO = "BouncyBall";         // template of a baby
  float maxSpeed = 8;                          // units/s
  float acceleration = 300;                    // units/s², times accelerationRampTime
  float startSpeed = -50;                      // units/s
  float accelerationRampTime = 0.5f;
  std::string hitExplosion = "BouncyBallExplosion";  // template
  Ref<EnemyBase> attachedEnemy;                // handed over by the timeline; not read

  /// "Big"/"big", "Medium"/"medium", "Small"/"small"; anything else (or nothing) is Big.
  void SetBallSize(const std::string& text);
  static BallSize SizeFromText(const std::string& text);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override { StandardShrinkAway(from); }
  bool ListensForGameFinished() const override { return true; }

  BouncyBallState state() const { return _state; }
  Vector2 targetPosition() const { return _targetPosition; }
  float speed() const { return _speed; }

  static void RegisterMove();

 private:
  Routine Begin();
  void Explode();
  void DestroyAndDivide();
  GameObject* Shown() const { return sizes[static_cast<size_t>(ballSize)].get(); }

  float _speed = 0;
  Vector2 _targetPosition;
  float _explodeDistance = 1;  // units
  float _timeToWait = 0;       // seconds before the set-up (babies)
  float _squishX = 1, _squishY = 1;
  BouncyBallState _state = BouncyBallState::Growing;
  Ref<LineRenderer> _line;
};

}  // namespace rr
