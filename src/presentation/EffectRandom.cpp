#include "presentation/EffectRandom.h"

#include <random>

#include "platform/core/Random.h"

#include "platform/core/World.h"
#include "platform/draw/Graphics.h"

namespace rr::EffectRandom {

namespace {
constexpr uint64_t kSeed = 0x46454545u;  // any fixed value: the looks replay too
std::mt19937_64 gEngine{kSeed};
}  // namespace

void Seed(uint64_t seed) { gEngine.seed(seed); }

float Range(float a, float b) { return Random::Range(gEngine, a, b); }
int Range(int lo, int hiExclusive) { return Random::Range(gEngine, lo, hiExclusive); }

float Value() { return Range(0.0f, 1.0f); }

bool IsDrawn(const World& world) {
  if (const Shown* shown = world.Find<Shown>()) return shown->on;
  const Graphics* g = world.Find<Graphics>();
  return g && g->target();
}

}  // namespace rr::EffectRandom
