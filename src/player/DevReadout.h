// DevReadout: the boxed text overlay of the developer read-outs (the DPS counter, the juggle
// stock): a canvas above every HUD canvas under the owner's object, a dark box pinned to the
// top-right corner and a text in it that the owner refreshes.
#pragma once

#include "platform/base/Math.h"

namespace rr {

class Component;
class Text;

struct DevReadout {
  static constexpr int FONT_SIZE = 20;          // canvas units
  static constexpr int SORTING_ORDER = 1000;    // above every HUD canvas

  /// Builds the overlay under `owner`'s object: a box of `size` (canvas units) `offset` from
  /// the top-right corner; its text.
  static Text* Box(Component& owner, const char* name, Vector2 size, Vector2 offset);
};

}  // namespace rr
