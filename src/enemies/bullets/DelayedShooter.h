// DelayedShooter: the "DelayedShooter" move, a triangle, pentagon or octagon (NumSides 3, 5, 8)
// riding the boss outline by perimeter angle at `selfMovementSpeed`, drifting in or out by
// `indentSpeed` and spinning at `axisRotation`. It pulses `cycle` times: each pulse shrinks,
// grows (the only moment it can hurt) and fires a LineShot out through each of its corners.
// A ship it lands a hit on makes it vanish. Killed, it shrinks away and disarms the shots it
// fired that are still flying.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace rr {

class Collider2D;
class SpriteRenderer;

class DelayedShooter : public EnemyAttack {
 public:
  std::vector<Vector2> _missileSpawnPositions;
  std::vector<Vector2> missileSpawnPositionsTriangle, missileSpawnPositionsPentagon, missileSpawnPositionsOctagon;
  int numSides = 3;
  float spawnPointAngle = 0;     // perimeter angle, degrees
  float indent = 1;              // scale of the outline point (1: on it)
  float blinkTime = 0.5f;        // seconds of rest after each pulse
  float missileSpeed = 0;        // world units a second
  float selfMovementSpeed = 0;   // perimeter degrees a second
  float indentSpeed = 0;         // hundredths of indent a second
  float axisRotation = 0;        // degrees a second
  int cycle = 1;                 // pulses
  std::string delayedShot = "DelayedShot";
  Ref<EnemyBase> attachedEnemy;
  bool _hasBeenHit = false;
  Ref<SpriteRenderer> _spriteRenderer;
  Ref<Collider2D> _collider2D;
  Sequence _blinkSequence;
  Ref<GameObject> _activeGO;
  Ref<GameObject> triangleGO, pentagonGO, octagonGO;
  float _currentAngle = 0;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

  /// The volleys fired so far.
  int volleys() const { return _volleys; }

 private:
  void FireShots();
  std::vector<Ref<GameObject>> _firedShots;  // its shots, on their own at the scene's top level
  bool _idle = true;
  int _volleys = 0;
};

}  // namespace rr
