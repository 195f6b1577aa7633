#include "platform/draw/Palette.h"

#include <cmath>

namespace rr {

Palette Palette::FromColors(const std::array<Color, kKeyGreyCount>& c) {
  Palette p;
  p.slots = c;
  return p;
}

Palette Palette::Lerp(const Palette& a, const Palette& b, float t) {
  Palette out;
  for (size_t i = 0; i < out.slots.size(); ++i) out.slots[i] = Color::LerpUnclamped(a.slots[i], b.slots[i], Mathf::Clamp01(t));
  return out;
}

Color Palette::Map(Color keyed) const {
  // Slot position of the grey: 0..5. Exact keys land on whole numbers (0.6 * 5 = 3 within
  // float error), which the rounding below snaps to so that keys show their colour exactly.
  float s = Mathf::Clamp01(keyed.r) * 5.0f;
  float nearest = std::round(s);
  if (std::fabs(s - nearest) < 1e-3f) s = nearest;
  int lo = static_cast<int>(std::floor(s));
  if (lo >= 5) lo = 5;
  float t = s - static_cast<float>(lo);
  Color a = (*this)[static_cast<KeyGrey>(lo)];
  Color out = a;
  if (t > 0.0f && lo < 5) out = Color::LerpUnclamped(a, (*this)[static_cast<KeyGrey>(lo + 1)], t);
  out.a *= keyed.a;
  return out;
}

namespace Palettes {
const Palette& Current() { return World::Current().Service<PaletteState>().current; }
void SetCurrent(const Palette& palette) { World::Current().Service<PaletteState>().current = palette; }
}  // namespace Palettes

}  // namespace rr
