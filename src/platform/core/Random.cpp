#include "platform/core/Random.h"

namespace rr::Random {

namespace {
std::mt19937_64 gEngine{0x52494d52u};
}

void Seed(uint64_t seed) { gEngine.seed(seed); }

float Range(std::mt19937_64& engine, float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // Draw in [0, 1] inclusive so both ends are reachable.
  double u = static_cast<double>(engine() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(a + (b - a) * u);
}

int Range(std::mt19937_64& engine, int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
  return d(engine);
}

float Range(float a, float b) { return Range(gEngine, a, b); }
int Range(int lo, int hiExclusive) { return Range(gEngine, lo, hiExclusive); }

float Value() { return Range(0.0f, 1.0f); }
float Sign() { return (gEngine() & 1u) ? 1.0f : -1.0f; }
std::mt19937_64& Engine() { return gEngine; }

}  // namespace rr::Random
