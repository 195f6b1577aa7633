// SpriteMask: an area that limits what the drawables beneath it show. The drawables on its
// object and on its descendants clip against the mask's shape (inside, by default; or
// outside, by their `maskInteraction`); the mask itself is not drawn. Several attacks grow a
// "Mask" child whose children are the sprites that must not spill out of it.
//
// Clipping is done against the convex outline of the shape in screen space (a concave mask
// shape clips as its convex hull).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Shape.h"

namespace rr {

class SpriteMask : public Component {
 public:
  Shape shape = Shape::Square(1);  // in local units of the mask's object

  /// The convex outline in screen pixels, through `view` (world to screen) and the transform.
  std::vector<Vector2> ScreenPolygon(const Affine2& view) const;
  /// The convex outline in world units.
  std::vector<Vector2> worldPolygon() const;

  void OnCreate() override;   // counts itself in with the Graphics service
  void OnDestroy() override;

 private:
  mutable Shape _cachedShape;
  mutable std::vector<Vector2> _hull;  // local units
  mutable bool _cached = false;
  const std::vector<Vector2>& localHull() const;
};

}  // namespace rr
