// SquaredOffHarm: the harmful part of a squared-off block's template. It hurts the ship that
// its object's collider starts touching; the block decides when that collider is on.
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class SquaredOffHarm : public EnemyAttack {
 public:
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom) override {}
};

}  // namespace rr
