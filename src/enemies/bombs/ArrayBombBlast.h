// ArrayBombBlast: the blast of an exploding array bomb, its first child. Hidden until the bomb
// explodes; while shown it hurts the ship once on contact. ClearAttacks and the end of the fight
// end it with the standard shrink-away.
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class ArrayBombBlast : public EnemyAttack {
 public:
  void OnContactEnter(Collider2D& other) override;
  void KillAttack(KilledFrom from) override { StandardShrinkAway(from); }
  bool ListensForGameFinished() const override { return true; }
  bool landed() const { return _landed; }

 private:
  bool _landed = false;
};

}  // namespace rr
