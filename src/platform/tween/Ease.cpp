/*
 * Maps a tween's progress to its eased value with stateless formulas. Easing::Evaluate sends
 * authored curves to their AnimationCurve and every other kind to EaseValue, which clamps the
 * progress and picks the formula. Amplitude and period pass through unchanged, and each family
 * reads them in its own way or ignores them. One table serves the name lookups in both directions.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace rr {

namespace {
constexpr float kPi = Mathf::kPi;
constexpr float kHalfPi = Mathf::kPi * 0.5f;
constexpr float kElasticPeriod = 0.3f;         // of a duration of 1
constexpr float kElasticInOutPeriod = 0.45f;

struct Named {
  Ease e;
  std::string_view name;
};
// Holds one entry per Ease kind. A new kind needs an entry and a larger count, or EaseName reports
// it as "Linear" and EaseFromName cannot find it.
constexpr std::array<Named, 36> kNames{{
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},       {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"}, {Ease::Curve, "Curve"},
}};

// Four parabolas of the same steepness. Since n is d squared, the first reaches 1 at t = 1/d; the
// added constants are the low points of the later ones, which also meet at 1. For t = 0.5 the
// second applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic: a sine wave of `period` (in units of the duration) under an exponential envelope.
float InElastic(float t, float amplitude, float period) {
  // The ends are returned exactly, since the envelope at 0 is still 2^-10 and not zero.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // An amplitude below 1 would put 1/a outside the domain of asin.
  float a = std::max(amplitude, 1.0f);
  // This phase shift makes the wave arrive at exactly 1 when t is 1, whatever the amplitude. With
  // a = 1 and a period of 0.3 it is a quarter period, 0.075.
  float s = period / (2.0f * kPi) * std::asin(1.0f / a);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

// One swing of the flash family, shaped by `shape` (the kind of the family).
float FlashValue(Ease shape, float t, float count, float envelope) {
  t = Mathf::Clamp01(t);
  float n = std::max(1.0f, std::round(count));
  float x = t * n;
  // At t = 1, x equals n; the cap keeps that moment in the last swing with f = 1 instead of
  // opening another. With n = 2 the result there is 0, back at the start value.
  float step = std::min(std::floor(x), n - 1.0f);
  float f = x - step;  // progress within this swing, [0, 1]
  switch (shape) {
    case Ease::InFlash: f = f * f; break;
    case Ease::OutFlash: f = f * (2.0f - f); break;
    case Ease::InOutFlash: f = f * f * (3.0f - 2.0f * f); break;
    default: break;
  }
  bool towardsEnd = std::fmod(step, 2.0f) == 0.0f;
  float swing = towardsEnd ? f : 1.0f - f;
  // The envelope grows with t, and only a full 1 or -1 settles completely. For a swing of 0.5 at t
  // = 0.75, an envelope of 1 gives 0.875 and -1 gives 0.125.
  float p = Mathf::Clamp(envelope, -1.0f, 1.0f);
  if (p > 0.0f) return swing + (1.0f - swing) * p * t;  // settles on the end value
  if (p < 0.0f) return swing * (1.0f + p * t);          // settles on the start value
  return swing;
}
}  // namespace

std::string_view EaseName(Ease e) {
  for (const Named& n : kNames)
    if (n.e == e) return n.name;
  return "Linear";
}

// The match is exact, case included.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.e;
  return std::nullopt;
}

Easing::Easing(Ease e) : type(e) {
  // The member default is the back family's overshoot. Left in place for a flash it would round to
  // 2 swings and end on the start value, so these two families start from 1.
  if (e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic) amplitude = 1.0f;
  if (e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash) amplitude = 1.0f;
}
Easing::Easing(Ease e, float a, float p) : type(e), amplitude(a), period(p) {}
Easing::Easing(AnimationCurve c) : type(Ease::Curve), curve(std::make_shared<const AnimationCurve>(std::move(c))) {}
Easing::Easing(std::shared_ptr<const AnimationCurve> c) : type(Ease::Curve), curve(std::move(c)) {}

float Easing::Evaluate(float t) const {
  // A curve is read only on [0, 1], even if its keys reach further; a null curve falls back to
  // linear progress.
  if (type == Ease::Curve) return curve ? curve->Evaluate(Mathf::Clamp01(t)) : Mathf::Clamp01(t);
  return EaseValue(type, t, amplitude, period);
}

float EaseValue(Ease e, float t, float amplitude, float period) {
  // Besides bounding the result, the clamp keeps the square roots of the circ family real.
  t = Mathf::Clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1.0f - t; return 1.0f - u * u * u; }
    // Each half is the plain power at double speed and half height, so 0.5 * (2t)^3 gives the
    // factor 4, and likewise 8 and 16 for the next powers. Both halves meet at 0.5.
    case Ease::InOutCubic: { float u = 1.0f - t; return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1.0f - t; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: { float u = 1.0f - t; return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = 1.0f - t; return 1.0f - u * u * u * u * u; }
    case Ease::InOutQuint: {
      float u = 1.0f - t;
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
    }
    // Without the exact case the curve would start at 2^-10 instead of 0.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
    case Ease::InBack: { float s = amplitude; return t * t * ((s + 1.0f) * t - s); }
    case Ease::OutBack: { float s = amplitude, u = t - 1.0f; return u * u * ((s + 1.0f) * u + s) + 1.0f; }
    case Ease::InOutBack: {
      float s = amplitude * 1.525f;  // Penner's in-out overshoot factor
      if (t < 0.5f) { float u = 2.0f * t; return 0.5f * (u * u * ((s + 1.0f) * u - s)); }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    // A period of 0 or less selects the default, which also keeps InElastic from dividing by zero.
    case Ease::InElastic: return InElastic(t, amplitude, period > 0.0f ? period : kElasticPeriod);
    // Out kinds can be had by mirroring the in kind in time and value, as here; bounce does the
    // reverse.
    case Ease::OutElastic: return 1.0f - InElastic(1.0f - t, amplitude, period > 0.0f ? period : kElasticPeriod);
    case Ease::InOutElastic: {
      float p = period > 0.0f ? period : kElasticInOutPeriod;
      if (t < 0.5f) return 0.5f * InElastic(2.0f * t, amplitude, p);
      return 0.5f + 0.5f * (1.0f - InElastic(2.0f - 2.0f * t, amplitude, p));
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    // At t = 0.25 the first half reads OutBounce(0.5) = 0.765625 and returns about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    // Here amplitude is the number of swings and period the envelope.
    case Ease::InOutFlash: return FlashValue(e, t, amplitude, period);
    case Ease::Curve: return t;  // without a curve: linear
  }
  // Reached only by a value that is none of the listed kinds.
  return t;
}

}  // namespace rr
