/*
 * Turns a start and a list of points into cubic Bézier segments and measures them, so that a
 * position can be asked for by distance. The constructor builds the segments, then walks them in
 * `resolution` chords each and records the running length in _table; the last sum becomes _length.
 * PointAtDistance has Locate turn a distance into a segment and its parameter u through that
 * table, and Evaluate gives the point there. DirectionAt rests on the same lookup, while
 * SegmentPoint and Sample take u directly and so do not run at constant speed.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace rr {

TweenPath::TweenPath(Vector3 start, const std::vector<Vector3>& points, PathType type, int resolution)
    : _start(start) {
  resolution = std::max(1, resolution);
  if (type == PathType::CatmullRom) {
    std::vector<Vector3> p;
    p.push_back(start);
    p.insert(p.end(), points.begin(), points.end());
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      // With only 0 and 3 on an axis, the mirrored neighbours are -3 and 6 and the controls come
      // out at 1 and 2: a straight line at even speed.
      Vector3 before = i == 0 ? p[0] * 2.0f - p[1] : p[i - 1];
      Vector3 after = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2.0f - p[i];
      // Uniform Catmull-Rom as a Bézier segment: controls a sixth of the neighbours' chord away.
      _segments.push_back({p[i], p[i] + (p[i + 1] - before) / 6.0f, p[i + 1] - (after - p[i]) / 6.0f, p[i + 1]});
    }
  } else {
    Vector3 from = start;
    // An incomplete last group is dropped: seven points give two segments, and the seventh is
    // unused.
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
      _segments.push_back({from, points[i + 1], points[i + 2], points[i]});
      from = points[i];
    }
  }
  _table.push_back({0.0f, 0, 0.0f});
  float total = 0.0f;
  for (int s = 0; s < segmentCount(); ++s) {
    Vector3 prev = _segments[s].p0;
    for (int k = 1; k <= resolution; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(resolution);
      Vector3 p = Evaluate(_segments[s], u);
      total += Vector3::Distance(prev, p);
      _table.push_back({total, s, u});
      prev = p;
    }
  }
  _length = total;
}

Vector3 TweenPath::Evaluate(const Segment& s, float u) const {
  float v = 1.0f - u;
  return s.p0 * (v * v * v) + s.c0 * (3.0f * v * v * u) + s.c1 * (3.0f * v * u * u) + s.p1 * (u * u * u);
}

Vector3 TweenPath::SegmentPoint(int segment, float u) const {
  if (_segments.empty()) return _start;
  segment = Mathf::Clamp(segment, 0, segmentCount() - 1);
  return Evaluate(_segments[segment], Mathf::Clamp01(u));
}

TweenPath::Entry TweenPath::Locate(float distance) const {
  if (_segments.empty()) return {0.0f, 0, 0.0f};
  distance = Mathf::Clamp(distance, 0.0f, _length);
  // Finds the first sample at or beyond the distance; the answer lies between it and the one
  // before. In between, u is taken as linear in distance: samples at 2 (u 0.2) and 4 (u 0.4) give
  // u 0.3 for distance 3.
  auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                             [](const Entry& e, float d) { return e.distance < d; });
  if (it == _table.begin()) return *it;
  if (it == _table.end()) return _table.back();
  const Entry& b = *it;
  const Entry& a = *(it - 1);
  float span = b.distance - a.distance;
  float f = span > 0.0f ? (distance - a.distance) / span : 0.0f;
  float ua = a.segment == b.segment ? a.u : 0.0f;  // a segment's first sample starts at u = 0
  return {distance, b.segment, ua + (b.u - ua) * f};
}

Vector3 TweenPath::PointAtDistance(float distance) const {
  if (_segments.empty()) return _start;
  if (distance >= _length) return _segments.back().p1;
  Entry e = Locate(distance);
  return Evaluate(_segments[e.segment], e.u);
}

Vector3 TweenPath::DirectionAt(float t) const {
  if (_length <= 0.0f) return {};
  constexpr float kStep = 1e-3f;  // of the length, for a finite-difference tangent
  // At the ends one of the two is clamped, so the tangent there is one-sided.
  float a = Mathf::Clamp01(t - kStep), b = Mathf::Clamp01(t + kStep);
  return (PointAt(b) - PointAt(a)).normalized();
}

std::vector<Vector3> TweenPath::Sample(int perSegment) const {
  std::vector<Vector3> out;
  perSegment = std::max(1, perSegment);
  for (int s = 0; s < segmentCount(); ++s)
    for (int k = 0; k < perSegment; ++k)
      out.push_back(Evaluate(_segments[s], static_cast<float>(k) / static_cast<float>(perSegment)));
  out.push_back(_segments.empty() ? _start : _segments.back().p1);
  return out;
}

}  // namespace rr
