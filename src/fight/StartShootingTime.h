// StartShootingTime: the "StartShootingTime" move. On its first frame the ship's attack starts
// firing and its speed-up is taken away (SpeedReduce(FullReduction)), the boss bar shows
// ("bossHpShow") and the timeline's clocks run again; then it removes itself.
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class StartShootingTime : public EnemyAttack {
 public:
  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
