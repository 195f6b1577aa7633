/*
 * Builds sorted key lists and evaluates them as piecewise cubics. Linear and Smooth let the
 * constructor sort the points before they fill in the tangents, because a slope needs the
 * neighbour in time, not in input order. Evaluate relies on the same order for its search.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace rr {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  // Stable, so keys at the same time keep their given order and form a step; at an inner step
  // Evaluate returns the last of them.
  std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(const std::vector<Vector2>& points) {
  std::vector<CurveKey> keys;
  for (Vector2 p : points) keys.push_back({p.x, p.y, 0, 0});
  AnimationCurve c(std::move(keys));
  auto& k = c._keys;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    float dt = k[i + 1].time - k[i].time;
    float slope = dt > 0.0f ? (k[i + 1].value - k[i].value) / dt : 0.0f;
    // The same slope at both ends of a span reduces its cubic to a straight line.
    k[i].outTangent = slope;
    k[i + 1].inTangent = slope;
  }
  return c;
}

AnimationCurve AnimationCurve::Smooth(const std::vector<Vector2>& points) {
  std::vector<CurveKey> keys;
  for (Vector2 p : points) keys.push_back({p.x, p.y, 0, 0});
  AnimationCurve c(std::move(keys));
  auto& k = c._keys;
  auto slope = [&](size_t a, size_t b) {
    float dt = k[b].time - k[a].time;
    return dt > 0.0f ? (k[b].value - k[a].value) / dt : 0.0f;
  };
  // Points (0,0), (1,1), (2,4) get the slopes 1, 2 and 3; a lone key keeps 0.
  for (size_t i = 0; i < k.size() && k.size() > 1; ++i) {
    size_t a = i == 0 ? 0 : i - 1;
    size_t b = i + 1 == k.size() ? i : i + 1;
    k[i].inTangent = k[i].outTangent = slope(a, b);
  }
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  // The early returns leave a time strictly between the end keys, so both neighbours exist.
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace rr
