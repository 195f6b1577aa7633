// Easing: how a tween's progress (0 at its start, 1 at its end) is shaped over time.
//
// Owns the `Ease` kinds (Penner's families in, out and in-out; the flash family; an authored
// curve), `Easing` (a kind with its parameters, the value a tween carries) and the evaluation
// of both. It does not know about tweens: Tween.h carries an Easing and asks it for values.
//
// Parameters: the back family reads `amplitude` as its overshoot (default 1.70158); the elastic
// family reads it as the amplitude (at least 1) and `period` as the period (0: 0.3, or 0.45 for
// in-out). The flash family reads `amplitude` as the flash count and `period` in [-1, 1] as the
// envelope: 0 swings at full strength to the end, towards 1 the swings settle on the end value,
// towards -1 on the start value. With n flashes the progress runs start→end, end→start, ... n
// times, so an odd count ends on the end value and an even count back on the start value;
// `Flash` runs each swing linearly, `InFlash` accelerating, `OutFlash` decelerating.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/tween/AnimationCurve.h"

namespace rr {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Curve,  // an authored AnimationCurve (set through Easing(curve))
};

/// The name of a kind as written in authored data ("OutQuad").
std::string_view EaseName(Ease e);
/// The kind of a name as written in authored data, or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

/// Penner's overshoot of the back family (a 10 % overshoot).
inline constexpr float kBackOvershoot = 1.70158f;

/// A kind of easing with its parameters. Cheap to copy (a curve is shared, never copied).
struct Easing {
  Ease type = Ease::OutQuad;
  float amplitude = kBackOvershoot;  // overshoot (back), amplitude (elastic), flash count (flash)
  float period = 0.0f;         // period (elastic), envelope in [-1, 1] (flash)
  std::shared_ptr<const AnimationCurve> curve;

  Easing() = default;
  Easing(Ease e);  // NOLINT: an Ease is an Easing with its default parameters
  Easing(Ease e, float amplitude, float period = 0.0f);
  explicit Easing(AnimationCurve c);
  explicit Easing(std::shared_ptr<const AnimationCurve> c);

  /// Eased progress for progress t in [0, 1] (0 and 1 map to 0 and 1, except for the flash
  /// family with an even count and authored curves, which end where they are drawn to).
  float Evaluate(float t) const;
};

/// Eased progress of one kind with explicit parameters (see the top of this file).
float EaseValue(Ease e, float t, float amplitude, float period);

}  // namespace rr
