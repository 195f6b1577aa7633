/*
 * Turns a mask's shape into a convex outline, cached in local units until the shape changes, and
 * maps it through the transform on every request.
 */
#include "platform/draw/SpriteMask.h"

#include "platform/core/GameObject.h"
#include "platform/draw/Graphics.h"
#include "platform/core/World.h"

namespace rr {

const std::vector<Vector2>& SpriteMask::localHull() const {
  if (!_cached || !(_cachedShape == shape)) {
    _cachedShape = shape;
    _hull = ConvexHull(Contour(shape));
    _cached = true;
  }
  return _hull;
}

std::vector<Vector2> SpriteMask::ScreenPolygon(const Affine2& view) const {
  // Applied right to left: local to world first, then world to screen; an identity view leaves
  // world units.
  Affine2 m = view * Affine2::From(transform().localToWorld());
  std::vector<Vector2> out;
  for (Vector2 p : localHull()) out.push_back(m(p));
  return out;
}

void SpriteMask::OnCreate() { world().Service<Graphics>().AddMask(); }

void SpriteMask::OnDestroy() {
  if (auto* g = Find<Graphics>()) g->RemoveMask();
}

std::vector<Vector2> SpriteMask::worldPolygon() const { return ScreenPolygon(Affine2{}); }

}  // namespace rr
