// QuickLineDamager: the hurting part of the quick line, on its ball beside the ball's circle
// collider (which the quick line switches on and off). A ship touching it takes a hit; it has
// no ending of its own (the quick line ends it).
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class QuickLineDamager : public EnemyAttack {
 public:
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom) override {}
};

}  // namespace rr
