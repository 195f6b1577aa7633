// 2D geometry values of the drawing layer: `Affine2`, an affine map of the plane (local to
// world, world to screen), and `Bounds2`, an axis-aligned box (world units or pixels) that
// culling and visibility tests work with.
#pragma once

#include <algorithm>

#include "platform/base/Math.h"
#include "platform/core/Transform.h"

namespace rr {

/// A 2D affine map: p' = (a·x + b·y + tx, c·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 operator()(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vector2 Vector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const;
  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float degrees);
  /// The x/y part of a 3D local-to-world map.
  static Affine2 From(const Affine& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y}; }
};

/// Axis-aligned rectangle (world units or pixels).
struct Bounds2 {
  Vector2 min{0, 0}, max{0, 0};
  bool valid = false;
  void Encapsulate(Vector2 p) {
    if (!valid) { min = max = p; valid = true; return; }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  bool Intersects(const Bounds2& o) const {
    return valid && o.valid && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool Contains(Vector2 p) const { return valid && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace rr
