// PolygonSplit: plane geometry for colliders: the signed area of a polygon, a simplicity test
// and the split of a simple polygon (convex or concave, any number of corners) into convex
// pieces of at most a given number of corners. Pure functions on points; knows nothing of
// objects or of the physics library.
//
// The split clips ears (cuts the polygon into triangles), then merges neighbouring pieces while
// the union stays convex and small enough (Hertel-Mehlhorn). The result covers exactly the
// polygon; pieces come out counter-clockwise. Repeated corners and straight corners are dropped
// first; a polygon that is not finite, has no area or crosses itself is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace rr::PolygonSplit {

/// The signed area (positive when counter-clockwise in y-up coordinates).
float SignedArea(const std::vector<Vector2>& polygon);

/// The polygon without repeated corners (closer than `weld`) and without corners that lie on
/// the line through their neighbours. The closing corner, if repeated at the end, is dropped.
std::vector<Vector2> Clean(const std::vector<Vector2>& polygon, float weld);

/// True when no two non-neighbouring edges touch or cross.
bool IsSimple(const std::vector<Vector2>& polygon);

/// True when every turn goes the same way (counter-clockwise polygon: to the left).
bool IsConvex(const std::vector<Vector2>& ccwPolygon);

struct Result {
  std::vector<std::vector<Vector2>> pieces;  // convex, counter-clockwise, <= maxCorners each
  std::string error;                         // why there are no pieces ("" on success)
};

/// Splits a polygon (either winding) into convex pieces of at most `maxCorners` corners.
/// Fails (no pieces, `error` set) with fewer than 3 distinct corners, crossing edges, zero
/// area, or a corner that is not a finite number.
Result Split(const std::vector<Vector2>& polygon, int maxCorners);

}  // namespace rr::PolygonSplit
