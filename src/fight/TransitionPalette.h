// TransitionPalette: the "TransitionPalette" move. On its first frame it asks the palette
// manager for a blend to `paletteId` (TransitionPaletteCheap, not instant, not forced), which
// also becomes the player's saved palette, and removes itself. Without a palette manager only
// the removal happens.
#pragma once

#include <cstdint>

#include "enemies/EnemyAttack.h"

namespace rr {

class TransitionPalette : public EnemyAttack {
 public:
  int32_t paletteId = 0;

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
