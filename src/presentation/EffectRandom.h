// EffectRandom: the random numbers of the game's looks (exhaust puffs, direction arrows, noise
// tiles, background ships). A stream of its own, apart from rr::Random, so that drawing effects
// never shift the seeded stream a fight replays from: a run's results are the same with the
// effects on or off. It starts from a fixed seed; tests reseed it. Also the one question every
// drawing-only effect asks before it spends anything: is this World drawn at all?
#pragma once

#include <cstdint>

namespace rr {
class World;
}

namespace rr::EffectRandom {

void Seed(uint64_t seed);
/// Uniform float in [a, b] (either order).
float Range(float a, float b);
/// Uniform integer in [lo, hiExclusive); lo when the range is empty.
int Range(int lo, int hiExclusive);
/// Uniform float in [0, 1].
float Value();

/// Whether a run shows its frames, registered in the World by the executable: a window does,
/// a headless run only with a screenshot or --draw (it draws just the frames someone sees, so
/// the effects must run before them). Without it a World is shown when it has a render target.
struct Shown {
  bool on = true;
};

/// True when `world` shows its frames: effects that only show something spawn nothing otherwise.
bool IsDrawn(const World& world);

}  // namespace rr::EffectRandom
