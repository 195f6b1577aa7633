// TweenPath: a curve through points that a tween moves an object along, with an arc-length
// table so that positions can be asked for by distance (constant speed along the curve).
//
// Two kinds:
//   CatmullRom   passes through every point; the ends are extended by mirroring their
//                neighbour, so the curve leaves the start and reaches the end smoothly.
//   CubicBezier  points come in groups of three per segment: the segment's end point, then the
//                control point near the segment's start, then the one near its end. The first
//                segment starts at `start`.
// The table holds `resolution` samples per segment (more: smoother speed, more memory).
#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace rr {

enum class PathType { CatmullRom, CubicBezier };

class TweenPath {
 public:
  TweenPath() = default;
  /// A path from `start` through `points` (see the kinds above). Fewer than one segment's
  /// points give a path of length 0 that stays at `start`.
  TweenPath(Vector3 start, const std::vector<Vector3>& points, PathType type, int resolution = 10);

  /// Total length in world units.
  float length() const { return _length; }
  int segmentCount() const { return static_cast<int>(_segments.size()); }
  /// Point at `distance` along the path (clamped to [0, length]).
  Vector3 PointAtDistance(float distance) const;
  /// Point at progress t in [0, 1] of the length (constant speed).
  Vector3 PointAt(float t) const { return PointAtDistance(t * _length); }
  /// Unit direction of travel at progress t (zero on a path of length 0).
  Vector3 DirectionAt(float t) const;
  /// Point of segment `segment` at its own curve parameter u in [0, 1] (not constant speed).
  Vector3 SegmentPoint(int segment, float u) const;
  /// `perSegment` points per segment at even curve parameters, plus the end point (for drawing).
  std::vector<Vector3> Sample(int perSegment) const;

 private:
  struct Segment {
    Vector3 p0, c0, c1, p1;  // cubic Bézier form (Catmull-Rom segments are converted)
  };
  struct Entry {
    float distance;  // arc length from the path's start
    int segment;
    float u;
  };
  Vector3 Evaluate(const Segment& s, float u) const;
  Entry Locate(float distance) const;

  std::vector<Segment> _segments;
  std::vector<Entry> _table;
  Vector3 _start;
  float _length = 0.0f;
};

}  // namespace rr
