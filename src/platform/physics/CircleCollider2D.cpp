/*
 * Keeps a validated radius and turns it into one circle piece when the shape is built.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"

namespace rr {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == _radius) return;
  // NaN fails the negated comparison, infinity the isfinite test; the old radius then stays.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Warning("CircleCollider2D on " + gameObject().name() + ": radius must be finite and not negative");
    return;
  }
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const {
  ShapePiece p;
  p.kind = ShapePiece::Kind::Circle;
  p.center = {offset().x * scale.x, offset().y * scale.y};
  // A scale of (-3, 2) turns radius 0.5 into 1.5.
  p.radius = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  out.push_back(std::move(p));
}

}  // namespace rr
