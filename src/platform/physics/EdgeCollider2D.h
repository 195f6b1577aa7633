// EdgeCollider2D: a line through points in the object's space, shifted by the collider's
// offset: an open chain, or a closed loop when the last point repeats the first (the way an
// outline is usually handed over). Edges have no inside: a shape touches the edge only where it
// crosses the line. Ray casts hit an edge from either side and report the normal facing the
// ray's start. Points closer than the physics library's tolerance are welded; fewer than two
// distinct points are refused with a warning and leave the collider without a shape.
#pragma once

#include "platform/physics/Collider2D.h"

namespace rr {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return _points; }
  /// Sets the points. False (and a warning) when they make no edge.
  bool SetPoints(std::vector<Vector2> points);
  /// True when the points close into a loop.
  bool isLoop() const { return _loop; }

  void BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const override;

 private:
  std::vector<Vector2> _points;
  bool _loop = false;
  bool _valid = false;
};

}  // namespace rr
