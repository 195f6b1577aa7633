// The authored palettes stay readable, and the ones marked colourVisionSafe stay playable
// with the common colour-vision deficiencies: simulated protanopia, deuteranopia and
// tritanopia (Machado, Oliveira and Fernandes 2009, severity 1, applied to linear RGB) must
// leave every pair of the six slots at least kSafeDistance apart in CIELAB (CIE76 ΔE). The
// boss stays apart from the attacks, the boss bar's label reads on its bar, and the health
// squares left stand out more than the lost ones.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/base/Paths.h"
#include "progress/PaletteList.h"
#include "progress/PaletteManager.h"

namespace rr::test {
namespace {

constexpr double kSafeDistance = 20;    // ΔE between any two slots, under every simulation
constexpr double kNormalDistance = 15;  // ΔE between any two slots, normal vision
constexpr double kUiContrast = 4.5;     // contrast ratio of interface text on the background
constexpr double kActorContrast = 3;    // contrast ratio of the ship and the boss on the background
constexpr double kBossApart = 30;       // ΔE between the boss (outline grey) and the attacks (enemy grey)
constexpr double kLabelContrast = 3;    // the boss bar's label (or its shadow) on the bar

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Deficiency {
  const char* name;
  Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
Rgb Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

Rgb Simulate(const Rgb& l, const Matrix& m) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
  return out;
}

Rgb Lab(const Rgb& l) {  // D65
  double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
  double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
  double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Rgb& a, const Rgb& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

double Contrast(const Rgb& a, const Rgb& b) {
  auto lum = [](const Rgb& l) { return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]; };
  double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The smallest ΔE between two slots, and which two.
double ClosestPair(const std::array<Rgb, kKeyGreyCount>& lin, const Matrix* m, int* i0, int* j0) {
  double best = 1e9;
  for (int i = 0; i < kKeyGreyCount; ++i)
    for (int j = i + 1; j < kKeyGreyCount; ++j) {
      double d = Distance(Lab(m ? Simulate(lin[i], *m) : lin[i]), Lab(m ? Simulate(lin[j], *m) : lin[j]));
      if (d < best) best = d, *i0 = i, *j0 = j;
    }
  return best;
}

TEST(PaletteColours, EveryPaletteIsReadableAndTheMarkedOnesSurviveColourBlindness) {
  std::vector<PaletteEntry> list = PaletteList::Load(Paths::Asset(PaletteList::FILE));
  ASSERT_GE(list.size(), 8u);
  ASSERT_GT(list.size(), static_cast<size_t>(PaletteManager::MENU_PALETTE));
  int safe = 0;
  for (const PaletteEntry& e : list) {
    SCOPED_TRACE(e.name);
    std::array<Rgb, kKeyGreyCount> lin{};
    for (int s = 0; s < kKeyGreyCount; ++s) lin[s] = Linear(e.palette.slots[s]);
    int i = 0, j = 0;
    EXPECT_GE(ClosestPair(lin, nullptr, &i, &j), kNormalDistance) << "slots " << i << " and " << j;
    const Rgb& bg = lin[static_cast<int>(GameGreys::Background)];
    EXPECT_GE(Contrast(lin[static_cast<int>(GameGreys::UI)], bg), kUiContrast);
    EXPECT_GE(Contrast(lin[static_cast<int>(GameGreys::Player)], bg), kActorContrast);
    EXPECT_GE(Contrast(lin[static_cast<int>(GameGreys::Enemy)], bg), kActorContrast);
    // The boss's body is drawn in the outline grey, the attacks in the enemy grey: they must
    // never read as one colour.
    const Rgb& enemy = lin[static_cast<int>(GameGreys::Enemy)];
    EXPECT_GE(Distance(Lab(lin[static_cast<int>(GameGreys::Outline)]), Lab(enemy)), kBossApart) << "boss vs attacks";
    // The boss bar's label (interface grey, with a background-grey shadow) on the enemy-grey bar.
    EXPECT_GE(std::max(Contrast(lin[static_cast<int>(GameGreys::UI)], enemy), Contrast(bg, enemy)), kLabelContrast)
        << "the boss bar's label on the bar";
    // The health squares left (interface grey) stand out from the background more than the
    // lost ones (outline grey).
    EXPECT_GT(Contrast(lin[static_cast<int>(GameGreys::UI)], bg), Contrast(lin[static_cast<int>(GameGreys::Outline)], bg))
        << "health left vs health lost";
    if (!e.colourVisionSafe) continue;
    ++safe;
    for (const Deficiency& d : kDeficiencies)
      EXPECT_GE(ClosestPair(lin, &d.m, &i, &j), kSafeDistance) << d.name << ": slots " << i << " and " << j;
  }
  EXPECT_GE(safe, 2);
}

}  // namespace
}  // namespace rr::test
