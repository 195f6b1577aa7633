// ShootyLines: the "ShootyLines" move, a fan of short lines out of the boss or of an orbiter
// (when its parent is tagged "Orbiter"). The shooters come out one every `delay` seconds to
// the inner radius of the boss (or orbiter) and creep a little further while flashing; then
// they are fired outward in the same order as LineShots. Done when every shot has left the
// screen. Angles are world z rotations: 0 points up, positive counter-clockwise.
//
// A carrying orbiter is told ShootingJuiceStop() (through ShootyCarrier) once every shooter is
// out, when `isChildOfOrbiter` is set.
#pragma once

#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace rr {

class ShootyLines : public EnemyAttack {
 public:
  static constexpr float kAnticipationTimeLeft = 1.128f;  // seconds left when the anticipation cue plays
  static constexpr float kFallbackInnerRadius = 1.0f;     // world units, with neither collider nor core sprite
  static constexpr float kPullBackSeconds = 0.025f;       // seconds per shooter pulled back by a kill

  std::string lineShotTemplate = "LineShot";
  std::string lineShotOrbiterTemplate = "LineShotOrbiter";
  bool isOrbiter = false;
  Ref<EnemyBase> attachedEnemy;
  int shotCount = 0;                       // lines in the fan
  float startRange = 0, endRange = 0;      // degrees, world z
  float travelSpeed = 0;                   // world units a second
  float delay = 0.5f;                      // seconds between shooters, and between shots
  float shooterMoveTime = 0.25f;           // seconds for a shooter to come out
  float outOfBoundsSpeedMultiplier = 2.5f;
  float _innerBossRadius = 0;
  float _teaseMultiplier = 1.5f;
  float _currentAngle = 0;
  float _shootAngleDiff = 0;
  std::vector<Ref<GameObject>> _lines;
  std::vector<Ref<GameObject>> _deadLines;
  std::vector<Sequence> _bootSequences;
  float _timeLeft = 0;
  bool isChildOfOrbiter = false;           // set by the carrying orbiter

  /// A fired shot left the screen; the fan ends when every shot has.
  void RemoveShot(GameObject& line);
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  Routine MoveShootersOut();
  Routine Fire();
  Routine PullBack();
  float Step() const;
  bool _anticipated = false;
};

}  // namespace rr
