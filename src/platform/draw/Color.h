// Colours: four floats in [0, 1] (red, green, blue, alpha).
//
// Drawables carry one of the six key greys (Palette.h maps them to the palette's colours); this
// type is the plain value those greys and palette colours are carried in.
#pragma once

#include "platform/base/Math.h"

namespace rr {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color Grey(float v, float alpha = 1.0f) { return {v, v, v, alpha}; }
  /// From 0xRRGGBB (opaque).
  static constexpr Color FromHex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
  }

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return LerpUnclamped(x, y, t);
  }
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace rr
