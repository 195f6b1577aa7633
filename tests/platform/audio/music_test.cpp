// Music: cross-fades stepped with a fixed frame time, the low-pass filter's response on plain
// buffers, and what the music mixer renders from the player's gains.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioDsp.h"
#include "platform/base/Log.h"
#include "platform/audio/MusicMixer.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
constexpr float kPi = 3.14159265358979f;

// A stereo track holding one value in every sample, so the mix is easy to predict.
MusicTrackData Constant(const char* name, int16_t value, size_t frames = 4096) {
  MusicTrackData t;
  t.name = name;
  t.channels = 2;
  t.pcm.assign(frames * 2, value);
  return t;
}

std::vector<MusicTrackData> TwoTracks() { return {Constant("A", 16000), Constant("B", 8000)}; }

// Peak amplitude of a sine of `hz` after the filter has settled.
float FilteredAmplitude(float hz, float cutoff, float rate = 44100.0f) {
  LowPassFilter f;
  f.Configure(cutoff, rate);
  float peak = 0;
  const int n = static_cast<int>(rate);  // one second; the second half is measured
  for (int i = 0; i < n; ++i) {
    float y = f.Process(std::sin(2 * kPi * hz * i / rate), 0);
    if (i > n / 2) peak = std::max(peak, std::fabs(y));
  }
  return peak;
}
}  // namespace

TEST(MusicPlayer, CrossFadeStepsWithTheFrameTime) {
  World w;
  auto& music = w.Service<MusicPlayer>();
  music.SetDecodedTracks(TwoTracks());
  EXPECT_EQ(music.currentTrack(), "") << "no track until one is chosen";
  music.SetCurrentTrack("A");
  EXPECT_FALSE(music.isPlaying());
  music.Play();
  EXPECT_FLOAT_EQ(music.currentGain(), 1.0f);

  music.ChangeTrack("B", MusicTransition::CrossFade, 2.0f);
  EXPECT_EQ(music.currentTrack(), "B");
  EXPECT_TRUE(music.isFading());
  struct Step {
    float seconds;   // time into the fade after this step
    float in, out;   // equal-power gains: sin and cos of a quarter turn times the progress
  };
  const Step steps[] = {{0.5f, 0.38268f, 0.92388f}, {1.0f, 0.70711f, 0.70711f}, {1.5f, 0.92388f, 0.38268f}};
  for (const Step& s : steps) {
    music.Update(0.5f);
    EXPECT_NEAR(music.currentGain(), s.in, 1e-4f) << s.seconds;
    EXPECT_NEAR(music.fadingGain(), s.out, 1e-4f) << s.seconds;
  }
  music.Pause();
  music.Update(10.0f);
  EXPECT_NEAR(music.currentGain(), 0.92388f, 1e-4f) << "a paused fade waits";
  music.Resume();
  music.Update(0.5f);
  EXPECT_FALSE(music.isFading());
  EXPECT_FLOAT_EQ(music.currentGain(), 1.0f);
  EXPECT_FLOAT_EQ(music.fadingGain(), 0.0f);
}

TEST(MusicPlayer, FadeRunsOnRealTimeThroughTheFrame) {
  WorldOptions o;
  o.fixedFrameTime = 0.25f;
  World w(o);
  auto& music = w.Service<MusicPlayer>();
  music.SetDecodedTracks(TwoTracks());
  music.SetCurrentTrack("A");
  music.Play();
  music.ChangeTrack("B", MusicTransition::CrossFade, 1.0f);
  Time::SetTimeScale(0.0f);  // the pause screen freezes the game; the music goes on
  w.Frame();
  w.Frame();
  EXPECT_NEAR(music.currentGain(), 0.70711f, 1e-4f);
  w.Frame();
  w.Frame();
  EXPECT_FALSE(music.isFading());
}

TEST(MusicPlayer, TrackChangesThatNeedNoFade) {
  World w;
  auto& music = w.Service<MusicPlayer>();
  music.SetDecodedTracks(TwoTracks());

  // From silence the new track fades in from nothing.
  music.ChangeTrack("B", MusicTransition::CrossFade, 1.0f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.fadingGain(), 0.0f);
  music.Update(1.0f);
  EXPECT_FLOAT_EQ(music.currentGain(), 1.0f);

  // The playing track is kept, not restarted.
  music.ChangeTrack("B", MusicTransition::CrossFade, 1.0f);
  EXPECT_FALSE(music.isFading());

  // A cut switches at once.
  music.ChangeTrack("A", MusicTransition::Cut, 2.0f);
  EXPECT_FALSE(music.isFading());
  EXPECT_FLOAT_EQ(music.currentGain(), 1.0f);
  EXPECT_FLOAT_EQ(music.fadingGain(), 0.0f);

  // An unknown track changes nothing.
  LogCapture cap;
  music.ChangeTrack("Nope", MusicTransition::CrossFade, 1.0f);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Unknown music track \"Nope\""));
  EXPECT_EQ(music.currentTrack(), "A");

  music.SetLowPass(true);
  EXPECT_TRUE(music.lowPassEnabled());
  music.SetVolume(0.08f);
  EXPECT_FLOAT_EQ(music.volume(), 0.08f);
}

TEST(MusicPlayer, TheGamesTracksAreKnown) {
  World w;
  auto& music = w.Service<MusicPlayer>();
  for (const char* track : {"Menu", "Map", "FightCalm", "FightTense", "FightFierce", "Credits"})
    EXPECT_TRUE(music.HasTrack(track)) << track;
  LogCapture cap;
  music.SetCurrentTrack("Menu");
  music.Play();  // decodes and plays on the dummy driver
  EXPECT_TRUE(music.isPlaying());
  music.ChangeTrack("FightTense", MusicTransition::CrossFade, 2.0f);
  music.Update(2.0f);
  EXPECT_EQ(music.currentTrack(), "FightTense");
  EXPECT_FALSE(cap.Has(LogLevel::Warning, "Cannot play music")) << "the committed tracks play";
}

TEST(LowPassFilter, PassesLowFrequenciesAndCutsHighOnes) {
  struct Case {
    float hz;
    float low, high;  // expected amplitude range
  };
  const Case cases[] = {
      {50.0f, 0.99f, 1.01f},      // well below the cut-off: untouched
      {1000.0f, 0.69f, 0.72f},    // at the cut-off: -3 dB
      {4000.0f, 0.05f, 0.08f},    // two octaves above: about -24 dB
      {12000.0f, 0.0f, 0.01f},    // far above: gone
  };
  for (const Case& c : cases) {
    float a = FilteredAmplitude(c.hz, 1000.0f);
    EXPECT_GE(a, c.low) << c.hz << " Hz";
    EXPECT_LE(a, c.high) << c.hz << " Hz";
  }
  // Channels keep separate state: a silent right channel stays silent next to a loud left one.
  LowPassFilter f;
  f.Configure(1000.0f, 44100.0f);
  std::vector<float> st;
  for (int i = 0; i < 256; ++i) {
    st.push_back(1.0f);
    st.push_back(0.0f);
  }
  f.ProcessInterleaved(st.data(), 256, 2);
  EXPECT_NEAR(st[510], 1.0f, 1e-3f);
  EXPECT_EQ(st[511], 0.0f);
}

TEST(MusicMixer, RendersTheGainsVolumeAndFilter) {
  MusicMixer m(44100, 2);
  MusicTrackData a = Constant("A", 16000), b = Constant("B", 8000);
  std::vector<int16_t> out(2048 * 2);
  auto last = [&] { return out[out.size() - 2]; };

  m.Render(out.data(), 2048);
  EXPECT_EQ(last(), 0) << "nothing playing is silence";

  m.StartDeck(0, &a);
  m.SetDeckGain(0, 1.0f);
  m.Render(out.data(), 2048);
  EXPECT_EQ(last(), 16000);
  EXPECT_LT(std::abs(out[0]), 16000) << "the gain glides up instead of jumping";

  m.StartDeck(1, &b);
  m.SetDeckGain(0, 0.5f);
  m.SetDeckGain(1, 0.5f);
  m.Render(out.data(), 2048);
  EXPECT_EQ(last(), 12000) << "both decks mix during a cross-fade";

  m.SetVolume(0.5f);
  m.Render(out.data(), 2048);
  EXPECT_EQ(last(), 6000);

  m.SetLowPass(true);  // a constant passes the low-pass unchanged
  for (int i = 0; i < 4; ++i) m.Render(out.data(), 2048);
  EXPECT_NEAR(last(), 6000, 2);

  m.SetPaused(true);
  m.Render(out.data(), 2048);
  EXPECT_EQ(last(), 0);
  EXPECT_EQ(out[0], 0);
}

TEST(MusicMixer, LowPassMuffleOnlyWhileOn) {
  // The highest tone the stream can carry: +x, -x, +x, ...
  MusicTrackData buzz;
  buzz.name = "buzz";
  buzz.channels = 2;
  for (int i = 0; i < 4096; ++i) {
    int16_t v = (i % 2) ? -16000 : 16000;
    buzz.pcm.push_back(v);
    buzz.pcm.push_back(v);
  }
  MusicMixer m(44100, 2);
  m.StartDeck(0, &buzz);
  m.SetDeckGain(0, 1.0f);
  std::vector<int16_t> out(4096 * 2);
  auto peakOfSecondHalf = [&] {
    int p = 0;
    for (size_t i = out.size() / 2; i < out.size(); ++i) p = std::max(p, std::abs(static_cast<int>(out[i])));
    return p;
  };
  m.Render(out.data(), 4096);
  EXPECT_EQ(peakOfSecondHalf(), 16000);
  m.SetLowPass(true);
  m.Render(out.data(), 4096);
  EXPECT_LT(peakOfSecondHalf(), 100);
  m.SetLowPass(false);
  m.Render(out.data(), 4096);
  EXPECT_EQ(peakOfSecondHalf(), 16000);
}

TEST(MusicMixer, PlaysATrackAtItsOwnRateAndChannelsAndWrapsAtTheLoop) {
  MusicMixer m(44100, 2);
  MusicTrackData t;  // mono at half the output's rate
  t.name = "Half";
  t.channels = 1;
  t.rate = 22050;
  t.pcm = {0, 1000, 2000, 3000};
  m.StartDeck(0, &t);
  m.SetDeckGain(0, 1.0f);
  std::vector<int16_t> out(1000 * 2);
  m.Render(out.data(), 1000);  // past the gain's glide; 500 track frames: back at the start
  out.assign(8 * 2, 0);
  m.Render(out.data(), 8);
  const int16_t expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 1500};  // the last between the end and the start
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_EQ(out[2 * i + 1], expected[i]) << "the one channel on both, " << i;
  }
}
