/*
 * Keeps the corners as given, splits them into convex pieces once in SetPoints, and turns those
 * stored pieces into shape input whenever BuildPieces is called with a scale.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonSplit.h"

namespace rr {

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  PolygonSplit::Result split = PolygonSplit::Split(_points, PhysicsWorld::kMaxPolygonCorners);
  _pieces = std::move(split.pieces);
  if (!split.error.empty())
    Log::Warning("PolygonCollider2D on " + gameObject().name() + ": no shape, " + split.error);
  ShapeChanged();
  return split.error.empty();
}

void PolygonCollider2D::BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const {
  for (const auto& piece : _pieces) {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Polygon;
    p.points.reserve(piece.size());
    // The offset is added before scaling, so it scales too: x = 1 with offset 2 and scale 3 lands
    // at 9.
    for (Vector2 v : piece) p.points.push_back({(v.x + offset().x) * scale.x, (v.y + offset().y) * scale.y});
    out.push_back(std::move(p));
  }
}

}  // namespace rr
