// TransitionPalette: the "TransitionPalette" move. On its first frame it asks the palette
// manager for a blend to `paletteId` (TransitionPaletteCheap, not instant, not forced), which
// also becomes the player's saved palette, and removes itself. Without a palette manager only
// the removal happens.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace rr {

class TransitionPalette : public Component {
 public:
  int32_t paletteId = 0;

  void OnStart() override;
  static void RegisterMove();
};

}  // namespace rr
