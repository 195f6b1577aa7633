/*
 * Inverts affine maps and builds rotations from degrees.
 */
#include "platform/draw/Geometry2.h"

#include <cmath>

namespace rr {

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A map that flattens the plane has no inverse; the identity is returned instead.
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

Affine2 Affine2::Rotate(float degrees) {
  float r = degrees * Mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs, -sn, sn, cs, 0, 0};
}

}  // namespace rr
