/*
 * Builds the way-points in advance and leaves sampling to OffsetAt. Punch and Shake store the
 * closing zero but not the opening one, so OffsetAt supplies the start itself.
 */
#include "platform/tween/Vibration.h"

#include "platform/core/Random.h"

namespace rr::Vibration {

std::vector<Vector3> Punch(Vector3 punch, int vibrato, float elasticity) {
  int swings = 2 * std::max(1, vibrato);  // out and back, per oscillation
  float back = Mathf::Clamp01(elasticity);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(swings) + 1);
  for (int k = 0; k < swings; ++k) {
    // With vibrato 2 and elasticity 0.5 there are 4 swings, and the factors on punch are 1,
    // -0.375, 0.5, -0.125, then the closing 0.
    float size = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
    points.push_back(punch * (k % 2 == 0 ? size : -size * back));
  }
  points.push_back({});
  return points;
}

std::vector<Vector3> Shake(Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  int jolts = std::max(1, vibrato);
  float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(jolts) + 1);
  float angle = Random::Range(0.0f, 360.0f);
  for (int k = 0; k < jolts; ++k) {
    // With a spread of 0 each later jolt turns exactly half a turn from the one before.
    if (k > 0) angle += 180.0f + Random::Range(-spread, spread);
    float size = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(jolts) : 1.0f;
    float r = angle * Mathf::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    points.push_back(Vector3{c * strength.x, s * strength.y, c * strength.z} * size);
  }
  points.push_back({});
  return points;
}

Vector3 OffsetAt(const std::vector<Vector3>& points, float t) {
  if (points.empty()) return {};
  float x = Mathf::Clamp01(t) * static_cast<float>(points.size());
  // At t = 1 with 5 points x is 5, so the index is held at 4 and f becomes 1, which gives the last
  // point.
  size_t i = std::min(static_cast<size_t>(x), points.size() - 1);
  float f = x - static_cast<float>(i);
  Vector3 from = i == 0 ? Vector3{} : points[i - 1];
  return Vector3::LerpUnclamped(from, points[i], std::min(f, 1.0f));
}

}  // namespace rr::Vibration
