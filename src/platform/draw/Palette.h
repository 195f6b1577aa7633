// Key greys and the current palette: everything is drawn in one of six key greys, and the
// renderer shows each grey in the colour of its slot in the current palette.
//
// `Palette` holds six colours in slot order; slot n is the grey n × 0.2. The engine knows the
// slots only by number: what each one stands for is the game's business (it names them in its
// own code). The current palette of a World lives in its `PaletteState` service; anyone may
// set it at any time (a palette blend sets it every frame) and the next drawn frame shows it.
// A drawable's colour carries its key grey in the red channel (the greys are r = g = b) and its alpha;
// a grey between two keys (a tween from one key to another) shows the blend of their colours.
#pragma once

#include <array>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/core/World.h"

namespace rr {

/// The six key greys by slot: Slot0 is black (0), Slot5 white (1).
enum class KeyGrey { Slot0 = 0, Slot1 = 1, Slot2 = 2, Slot3 = 3, Slot4 = 4, Slot5 = 5 };
inline constexpr int kKeyGreyCount = 6;

/// The grey value of a key: 0, 0.2, 0.4, 0.6, 0.8, 1.
constexpr float KeyGreyValue(KeyGrey k) { return static_cast<float>(static_cast<int>(k)) * 0.2f; }
/// The colour a drawable carries for a key grey, with an alpha.
constexpr Color KeyColor(KeyGrey k, float alpha = 1.0f) { return Color::Grey(KeyGreyValue(k), alpha); }

struct Palette {
  /// The colour of each slot, in slot order (by default every key grey as itself).
  std::array<Color, kKeyGreyCount> slots = {KeyColor(KeyGrey::Slot0), KeyColor(KeyGrey::Slot1),
                                            KeyColor(KeyGrey::Slot2), KeyColor(KeyGrey::Slot3),
                                            KeyColor(KeyGrey::Slot4), KeyColor(KeyGrey::Slot5)};

  /// The six colours in slot order.
  std::vector<Color> colors() const { return {slots.begin(), slots.end()}; }
  Color& operator[](KeyGrey k) { return slots[static_cast<size_t>(k)]; }
  const Color& operator[](KeyGrey k) const { return slots[static_cast<size_t>(k)]; }
  /// The palette that shows every key grey as itself.
  static Palette greys() { return {}; }
  /// A palette from six colours in slot order.
  static Palette FromColors(const std::array<Color, kKeyGreyCount>& colors);
  /// The displayed colour of a drawable colour through this palette: its grey (red channel)
  /// picks the slot, blending between neighbouring slots; alpha = slot alpha × drawable alpha.
  Color Map(Color keyed) const;
  /// Slot by slot from `a` (t = 0) to `b` (t = 1).
  static Palette Lerp(const Palette& a, const Palette& b, float t);
};

/// A palette of its own for some drawables (a screen effect's): a renderer given one shows its
/// colours through it instead of the World's current palette.
struct PaletteStage {
  Palette palette;
};

/// The current palette of a World (created on first use).
class PaletteState : public WorldService {
 public:
  Palette current;
  /// The displayed colour of a drawable colour through the current palette (Palette::Map).
  Color Map(Color keyed) const { return current.Map(keyed); }
};

namespace Palettes {
/// The current World's palette.
const Palette& Current();
/// Sets the six current colours of the current World.
void SetCurrent(const Palette& palette);
}  // namespace Palettes

}  // namespace rr
