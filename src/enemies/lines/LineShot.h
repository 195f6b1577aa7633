// LineShot: one short line of a shooty-lines fan (and the delayed shooter's shot). Once
// released it flies along its up axis at `travelSpeed`, faster by `outOfBoundsSpeedMultiplier`
// once it has left the arena (the boss edge, tagged or layered "EnemyEdge", stopped touching
// it). A released shot that leaves the screen tells its spawner and is destroyed.
#pragma once

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"

namespace rr {

class ShootyLines;

class LineShot : public EnemyAttack {
 public:
  float travelSpeed = 0;                  // world units a second
  bool releaseShot = false;               // false until fired
  Ref<EnemyBase> attachedEnemy;
  float outOfBoundsSpeedMultiplier = 2.5f;
  Ref<ShootyLines> shootySpawner;         // null for the delayed shooter's shots
  bool _inBounds = true;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void OnContactEnd(Collider2D& other) override;
  void KillAttack(KilledFrom) override {}

  /// The template "LineShot" (and "LineShotOrbiter", a smaller one, and "DelayedShot").
  static void RegisterTemplates();
};

}  // namespace rr
