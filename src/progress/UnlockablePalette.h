// UnlockablePalette: names a palette, but palettes are not unlocked through the map: Unlock()
// raises std::logic_error ("not implemented"), which the caller logs as an error and survives.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "progress/UnlockableBase.h"

namespace rr {

class UnlockablePalette : public UnlockableBase {
 public:
  int32_t palette = 0;  // palette number (assets/palettes/palettes.json)

  void Unlock(DataManager&) const override { throw std::logic_error("UnlockablePalette.Unlock: not implemented"); }
};

}  // namespace rr
