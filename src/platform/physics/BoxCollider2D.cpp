/*
 * Keeps a validated box size and turns it into one four-cornered polygon when the shape is built.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"

namespace rr {

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == _size) return;
  // Written as a negated >= so that NaN fails too; infinity passes that test and needs isfinite.
  // Zero is accepted.
  if (!(size.x >= 0.0f && size.y >= 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Warning("BoxCollider2D on " + gameObject().name() + ": size must be finite and not negative");
    return;
  }
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const {
  // Absolute scales keep the corners counter-clockwise under mirroring, while the centre below
  // keeps the sign and moves across.
  const float hx = 0.5f * _size.x * std::fabs(scale.x), hy = 0.5f * _size.y * std::fabs(scale.y);
  const Vector2 c{offset().x * scale.x, offset().y * scale.y};
  ShapePiece p;
  p.kind = ShapePiece::Kind::Polygon;
  p.points = {c + Vector2{-hx, -hy}, c + Vector2{hx, -hy}, c + Vector2{hx, hy}, c + Vector2{-hx, hy}};
  out.push_back(std::move(p));
}

}  // namespace rr
