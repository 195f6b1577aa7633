// AnimationCurve: an authored curve of key frames (time, value, in and out tangents), evaluated
// by cubic Hermite interpolation between neighbouring keys and held flat outside the first and
// last key. Tweens use one on [0, 1] as an easing (the value is the eased progress); other
// code may use one as any authored function (a camera shake size against a health burst).
#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace rr {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys as authored; they are sorted by time.
  explicit AnimationCurve(std::vector<CurveKey> keys);

  /// Straight lines between the points (time, value).
  static AnimationCurve Linear(const std::vector<Vector2>& points);
  /// A smooth curve through the points: each inner key takes the slope between its neighbours,
  /// the end keys the slope towards their one neighbour.
  static AnimationCurve Smooth(const std::vector<Vector2>& points);
  /// The flat-ended S from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// Value at `time`; the first/last key's value outside the keys; 0 without keys.
  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return _keys; }
  bool empty() const { return _keys.empty(); }

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace rr
