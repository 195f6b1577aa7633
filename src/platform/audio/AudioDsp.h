// Sample-level helpers of the audio code, free of SDL so they can be tested on plain buffers:
// resampling an effect for a pitch change, the music's low-pass filter, and the cross-fade
// curve of a track change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rr {

/// Plays `frames` interleaved 16-bit frames (`channels` per frame) at `pitch` times the speed:
/// the result is about frames / pitch frames long and sounds `pitch` times higher (linear
/// interpolation between neighbouring samples). A pitch of 1 returns a copy.
std::vector<int16_t> ResamplePcm16(const int16_t* samples, size_t frames, int channels, float pitch);

/// Second-order low-pass (RBJ biquad, Butterworth Q) with its own state per channel. Cheap
/// enough for the audio thread; Process() keeps no allocation and touches only this object.
class LowPassFilter {
 public:
  static constexpr int kMaxChannels = 8;

  /// Sets the cut-off frequency (Hz) for a stream of `sampleRate` samples per second. Keeps the
  /// filter's state, so a change mid-stream does not click.
  void Configure(float cutoffHz, float sampleRate);
  /// Filters one sample of channel `channel` (0..kMaxChannels-1).
  float Process(float x, int channel);
  /// Filters interleaved samples in place.
  void ProcessInterleaved(float* samples, size_t frames, int channels);
  void Reset();
  float cutoff() const { return _cutoff; }

 private:
  float _cutoff = 0.0f;
  float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  float _z1[kMaxChannels] = {};
  float _z2[kMaxChannels] = {};
};

/// Gains of a cross-fade `t` of the way through (0..1, clamped): the old track fades out and the
/// new one in along quarter sine curves, so the summed power stays constant (no dip midway).
struct CrossfadeGains {
  float out = 1.0f;
  float in = 0.0f;
};
CrossfadeGains EqualPowerCrossfade(float t);

}  // namespace rr
