// The audio thread's share of the music: one device buffer (1024 stereo frames at 44.1 kHz,
// 23 ms of sound) rendered from two decks in a cross-fade with the low-pass filter on, and
// one pitched copy of an effect made by resampling; a music track decoded and looked at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioDsp.h"
#include "platform/audio/MusicMixer.h"
#include "platform/audio/OggVorbis.h"
#include "platform/base/Paths.h"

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

// A scene's track decoded on the music player's worker thread, the longest one (83.5 s of
// Ogg Vorbis, mono 22050 Hz): what the worker spends before the track joins in.
static void BM_DecodeMusicTrack(benchmark::State& state) {
  const std::string file = Paths::Asset("audio/music_menu.ogg");
  for (auto _ : state) {
    std::string error;
    auto pcm = OggVorbis::Decode(file, &error);
    if (!pcm) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(pcm);
  }
}
BENCHMARK(BM_DecodeMusicTrack)->Unit(benchmark::kMillisecond);

// What the scene's first frame spends on a broken-track check without a device: the headers.
static void BM_ProbeMusicTrack(benchmark::State& state) {
  const std::string file = Paths::Asset("audio/music_menu.ogg");
  for (auto _ : state) benchmark::DoNotOptimize(OggVorbis::Probe(file, nullptr));
}
BENCHMARK(BM_ProbeMusicTrack)->Unit(benchmark::kMicrosecond);
