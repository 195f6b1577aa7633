// Strip: the triangle band that line and trail renderers draw: a polyline in screen pixels
// with a width and a colour at every point, mitred at the joints (a joint sharper than the
// mitre limit is cut back so that it never shoots far past the line).
#pragma once

#include <vector>

#include "platform/draw/DrawContext.h"

namespace rr {

struct StripPoint {
  Vector2 position;  // screen pixels
  float width = 1;   // pixels
  Rgba8 color;
};

/// Appends the band through `points` (closed: the last point joins the first).
void DrawStrip(DrawContext& ctx, const std::vector<StripPoint>& points, bool closed);

}  // namespace rr
