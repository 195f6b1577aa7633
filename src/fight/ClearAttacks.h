// ClearAttacks: the "ClearAttacks" move. On its first frame it kills every running enemy attack
// under the attacks holder and on the ship (KillAttack(Clear)), and every running power-up
// under the holder, then removes itself. Dormant moves are inactive and stay; boss texts sit
// under the HUD root and stay.
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class ClearAttacks : public EnemyAttack {
 public:
  static constexpr int DAMAGE = 1;  // its attack damage: never applied

  /// How many attacks and power-ups the clear killed (tests).
  int killed() const { return _killed; }

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  /// Binds the class and its template to the move table.
  static void RegisterMove();

 private:
  int _killed = 0;
};

}  // namespace rr
