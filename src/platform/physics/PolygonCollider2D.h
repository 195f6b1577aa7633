// PolygonCollider2D: a simple polygon (convex or concave, any number of corners, either
// winding) in the object's space, shifted by the collider's offset. The physics library takes
// only small convex pieces, so the polygon is split once when its points are set
// (PolygonSplit.h). Bad points (fewer than 3 distinct corners, no area, crossing edges) are
// refused with a warning and leave the collider without a shape.
#pragma once

#include <string>

#include "platform/physics/Collider2D.h"

namespace rr {

class PolygonCollider2D : public Collider2D {
 public:
  /// The corners as given.
  const std::vector<Vector2>& points() const { return _points; }
  /// Sets the corners. False (and a warning) when they make no polygon.
  bool SetPoints(std::vector<Vector2> points);
  /// The convex pieces the polygon was split into (empty without a shape).
  const std::vector<std::vector<Vector2>>& pieces() const { return _pieces; }

  void BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const override;

 private:
  std::vector<Vector2> _points;
  std::vector<std::vector<Vector2>> _pieces;
};

}  // namespace rr
