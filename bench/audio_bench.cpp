// The audio thread's share of the music: one device buffer (1024 stereo frames at 44.1 kHz,
// 23 ms of sound) rendered from two decks in a cross-fade with the low-pass filter on, and
// one pitched copy of an effect made by resampling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioDsp.h"
#include "platform/audio/MusicMixer.h"

using namespace rr;

namespace {
MusicTrackData Tone(float hz, size_t frames) {
  MusicTrackData t;
  t.channels = 2;
  for (size_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(12000 * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.0f));
    t.pcm.push_back(v);
    t.pcm.push_back(v);
  }
  return t;
}

void BM_MusicMixerBuffer(benchmark::State& state) {
  MusicTrackData a = Tone(220, 88200), b = Tone(330, 88200);
  MusicMixer m(44100, 2);
  m.StartDeck(0, &a);
  m.StartDeck(1, &b);
  m.SetDeckGain(0, 0.7f);
  m.SetDeckGain(1, 0.7f);
  m.SetLowPass(state.range(0) != 0);
  std::vector<int16_t> out(1024 * 2);
  for (auto _ : state) {
    m.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MusicMixerBuffer)->Arg(0)->Arg(1);

void BM_ResampleEffect(benchmark::State& state) {
  MusicTrackData hit = Tone(440, 11025);  // a quarter-second effect
  for (auto _ : state) {
    auto out = ResamplePcm16(hit.pcm.data(), hit.frames(), 2, 1.13f);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ResampleEffect);
}  // namespace
