// Win: the "Win" move. On its first frame it deals the boss its whole health
// (BossHP::TakeDamage(maxHp)): unless the boss is immune or already dead, the boss dies and the
// fight is won through that death. The object stays.
#pragma once

#include "fight/EnemyBase.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class Win : public EnemyAttack {
 public:
  Ref<EnemyBase> attachedEnemy;  // the boss, handed over by the timeline

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
