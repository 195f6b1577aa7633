// The game's one random number generator: seedable (--seed N, tests), with the ranges the
// game uses. Everything random in a fight draws from here so a seeded run replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace rr::Random {

void Seed(uint64_t seed);
/// Uniform float in [a, b] (either order).
float Range(float a, float b);
/// Uniform integer in [lo, hiExclusive); lo when the range is empty.
int Range(int lo, int hiExclusive);
/// Uniform float in [0, 1].
float Value();
/// -1 or +1 with equal chance.
float Sign();
/// The underlying engine, for std distributions.
std::mt19937_64& Engine();

/// The same ranges drawn from another engine (a stream of its own, such as the effects').
float Range(std::mt19937_64& engine, float a, float b);
int Range(std::mt19937_64& engine, int lo, int hiExclusive);

}  // namespace rr::Random
