#include "presentation/EffectRandom.h"

#include <random>
#include <utility>

#include "platform/core/World.h"
#include "platform/draw/Graphics.h"

namespace rr::EffectRandom {

namespace {
constexpr uint64_t kSeed = 0x46454545u;  // any fixed value: the looks replay too
std::mt19937_64 gEngine{kSeed};
}  // namespace

void Seed(uint64_t seed) { gEngine.seed(seed); }

float Range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  const double u = static_cast<double>(gEngine() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(a + (b - a) * u);
}

int Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
  return d(gEngine);
}

float Value() { return Range(0.0f, 1.0f); }

bool IsDrawn(const World& world) {
  if (const Shown* shown = world.Find<Shown>()) return shown->on;
  const Graphics* g = world.Find<Graphics>();
  return g && g->target();
}

}  // namespace rr::EffectRandom
