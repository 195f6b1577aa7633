// ScoreRenderer: plays a MusicScore into samples (mono, 22050 Hz), the same samples on every
// run. Every note is synthesized on its own from the score's instrument (oscillator, envelope,
// one-pole low-pass) and added into a ring the length of the track, so the tails of the last
// bar ring on into the first and the loop has no seam. The drums are synthesized too: a falling
// sine kick, a noise-and-tone snare, a bright noise hat. The track is then normalised to the
// score's peak.
//
// RepeatCorrelation says how close the track comes to repeating itself too soon: the highest
// correlation between a stretch of `windowSeconds` and any stretch that starts between one
// window and `maxLagSeconds` before it, the track looping.
#pragma once

#include <cstdint>
#include <vector>

#include "MusicScore.h"

namespace rr::music {

constexpr int kSampleRate = 22050;  // Hz, as the game's effects
constexpr float kQuality = 0.3f;    // Vorbis quality of the written files (-0.1 .. 1)

/// The whole track, one loop, in -1..1.
std::vector<float> Render(const Score& score);
/// Rounds to 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

struct Repeat {
  double correlation = 0;  // the highest found
  double at = 0;           // seconds: where the later stretch starts
  double lag = 0;          // seconds back to the earlier one
};
/// Compares stretches starting every `hopSeconds` (see above); works on the track
/// low-passed and taken at a quarter of its rate.
Repeat RepeatCorrelation(const std::vector<float>& samples, int rate, double windowSeconds = 4.0,
                         double maxLagSeconds = 60.0, double hopSeconds = 1.0);

}  // namespace rr::music
