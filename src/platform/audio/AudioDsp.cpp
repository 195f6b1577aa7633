/*
 * Provides sample processing without any device access: pitch change by resampling, a low-pass
 * filter and crossfade gains. The filter must be configured before it processes, and it carries
 * state from one call to the next, so consecutive blocks join smoothly.
 */
#include "platform/audio/AudioDsp.h"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kButterworthQ = 0.70710678f;  // maximally flat pass band
}  // namespace

std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch) {
  if (channels <= 0 || frames == 0) return {};
  // Written as a negated test so that NaN also falls back to 1.
  if (!(pitch > 0.0f)) pitch = 1.0f;
  if (pitch == 1.0f) return std::vector<int16_t>(samples, samples + frames * channels);
  // Pitch 2 turns 100 frames into 50; pitch 0.5 turns them into 200.
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch)));
  std::vector<int16_t> out(outFrames * channels);
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * pitch;
    size_t i0 = std::min(static_cast<size_t>(pos), frames - 1);
    // Past the last frame both neighbours are the same, so the final sample is held instead of
    // reading beyond the input.
    size_t i1 = std::min(i0 + 1, frames - 1);
    double f = pos - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      double a = samples[i0 * channels + c];
      double b = samples[i1 * channels + c];
      out[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
    }
  }
  return out;
}

void LowPassFilter::Configure(float cutoffHz, float sampleRate) {
  if (sampleRate <= 0) return;
  const float nyquist = sampleRate * 0.5f;
  // Staying below the Nyquist frequency keeps the filter stable; at 44100 Hz the ceiling is
  // 20947.5 Hz.
  cutoffHz = std::clamp(cutoffHz, 10.0f, nyquist * 0.95f);
  if (cutoffHz == _cutoff) return;
  _cutoff = cutoffHz;
  const float w = 2.0f * kPi * cutoffHz / sampleRate;
  const float cw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * kButterworthQ);
  const float a0 = 1.0f + alpha;
  _b0 = (1.0f - cw) * 0.5f / a0;
  _b1 = (1.0f - cw) / a0;
  _b2 = _b0;
  _a1 = -2.0f * cw / a0;
  _a2 = (1.0f - alpha) / a0;
}

float LowPassFilter::Process(float x, int channel) {
  if (channel < 0 || channel >= kMaxChannels) return x;
  // Transposed direct form II: two state values per channel.
  float& z1 = _z1[channel];
  float& z2 = _z2[channel];
  // The order matters: y needs the old z1, and z1 needs the old z2.
  float y = _b0 * x + z1;
  z1 = _b1 * x - _a1 * y + z2;
  z2 = _b2 * x - _a2 * y;
  return y;
}

void LowPassFilter::ProcessInterleaved(float* samples, size_t frames, int channels) {
  const int filtered = std::min(channels, kMaxChannels);  // channels past the state are left dry
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < filtered; ++c) samples[i * channels + c] = Process(samples[i * channels + c], c);
}

void LowPassFilter::Reset() {
  std::fill(std::begin(_z1), std::end(_z1), 0.0f);
  std::fill(std::begin(_z2), std::end(_z2), 0.0f);
}

// The squared gains add up to 1, so unrelated signals keep steady loudness; t = 0.5 gives about
// 0.707 each.
CrossfadeGains EqualPowerCrossfade(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {std::cos(t * kPi * 0.5f), std::sin(t * kPi * 0.5f)};
}

}  // namespace rr
