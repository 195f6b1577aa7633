// TimeStopper: the "TimeStopper" move. On its first frame it stops the timeline's clocks
// (TickManager::StopTimeTick): no further move fires until "StartShootingTime", a
// start-shooting power-up or a revive lets the clock run again. The object stays.
#pragma once

#include "fight/EnemyBase.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/Object.h"

namespace rr {

class TimeStopper : public EnemyAttack {
 public:
  Ref<EnemyBase> attachedEnemy;  // handed over by the timeline; not read

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
