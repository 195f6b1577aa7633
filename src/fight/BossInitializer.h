// BossInitializer: the "BossInitializer" move. On its first frame it scales the boss's sprite
// object to `enemyScale` on every axis over `timeToScale` seconds, eased by the authored
// `scaleCurve`, and shows the player's health bar ("playerHpShow"). In the tutorial the boss
// sprite starts all but invisible, so this is what makes the boss appear. The object stays.
#pragma once

#include "fight/EnemyBase.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"

namespace rr {

class BossInitializer : public EnemyAttack {
 public:
  float enemyScale = 1;
  float timeToScale = 1;  // seconds
  /// Authored on the template: progress over [0, 1] (a straight line unless set).
  AnimationCurve scaleCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  Ref<EnemyBase> attachedEnemy;  // the boss, handed over by the timeline

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
