// The game's music: every score under assets/audio/music/ renders to a track that lasts a
// minute before it repeats, loops without a click, stays below full scale, is listed in
// cues.json, and is what the committed Ogg Vorbis file holds (within the codec's loss).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "MusicScore.h"
#include "ScoreRenderer.h"
#include "platform/audio/OggVorbis.h"
#include "platform/audio/SoundCatalog.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {

const fs::path kAudio = fs::path(RIMRIDER_SOURCE_DIR) / "assets" / "audio";

std::vector<std::string> ScoreNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kAudio / "music"))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class MusicTrack : public testing::TestWithParam<std::string> {};

TEST_P(MusicTrack, RendersToTheCommittedFileAndRepeatsNoSoonerThanAMinute) {
  std::string error;
  std::optional<music::Score> score = music::LoadScore((kAudio / "music" / (GetParam() + ".json")).string(), &error);
  ASSERT_TRUE(score) << error;
  const std::vector<float> rendered = music::Render(*score);
  const double seconds = double(rendered.size()) / music::kSampleRate;
  EXPECT_GE(seconds, 60.0);

  // Loud enough to hear at a tenth of the volume, never clipping.
  float peak = 0;
  double energy = 0;
  for (float v : rendered) {
    peak = std::max(peak, std::fabs(v));
    energy += double(v) * v;
  }
  EXPECT_NEAR(peak, score->peak, 1e-3);
  EXPECT_LT(peak, 0.95f);
  const double rms = std::sqrt(energy / rendered.size());
  EXPECT_GT(rms, 0.05) << "a track of near silence";

  // No 4-second stretch is nearly the same as one that starts less than 60 s before it.
  const music::Repeat rep = music::RepeatCorrelation(rendered, music::kSampleRate, 4.0, 60.0, 1.0);
  EXPECT_LT(rep.correlation, 0.9) << "repeats itself at " << rep.at << " s, " << rep.lag << " s back";

  // The committed file holds this track.
  bool ok = false;
  SoundCatalog catalog = SoundCatalog::Load((kAudio / "cues.json").string(), &ok);
  const int entry = SoundCatalog::Find(catalog.music, score->track);
  ASSERT_GE(entry, 0) << score->track << " is not in cues.json";
  EXPECT_EQ(fs::path(catalog.music[entry].path).filename(), score->file);
  std::optional<OggVorbisPcm> file = OggVorbis::Decode((kAudio / score->file).string(), &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->info.rate, music::kSampleRate);
  EXPECT_EQ(file->info.channels, 1);
  ASSERT_EQ(file->pcm.size(), rendered.size()) << "run ./build/rimrider_musicgen assets/audio and commit the result";
  double diff = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    const double d = file->pcm[i] / 32768.0 - rendered[i];
    diff += d * d;
  }
  RecordProperty("codec_loss", std::to_string(diff / energy));
  EXPECT_LT(diff / energy, 0.02) << "the file differs from the score beyond the codec's loss; run "
                                    "./build/rimrider_musicgen assets/audio and commit the result";
  EXPECT_LT(fs::file_size(kAudio / score->file), 1'500'000u);
  int decodedPeak = 0;
  for (int16_t v : file->pcm) decodedPeak = std::max(decodedPeak, std::abs(int(v)));
  RecordProperty("decoded_peak", decodedPeak);
  RecordProperty("rms_dbfs", std::to_string(20 * std::log10(rms)));
  EXPECT_LT(decodedPeak, 32767) << "the codec's ripple clips";

  // The loop joins without a click: the step from the last sample to the first is no bigger
  // than the steps the music itself takes.
  std::vector<double> steps;
  for (size_t i = 1; i < file->pcm.size(); ++i) steps.push_back(std::abs(file->pcm[i] - file->pcm[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  EXPECT_LE(std::abs(file->pcm.front() - file->pcm.back()), steps[steps.size() * 999 / 1000]);
}

INSTANTIATE_TEST_SUITE_P(Scores, MusicTrack, testing::ValuesIn(ScoreNames()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(MusicScore, ProblemsNameTheFileAndTheEntry) {
  const std::string head = R"({"track": "T", "file": "t.ogg", "tempo": 120,
      "instruments": {"lead": {"wave": "sine"}}, )";
  struct Case {
    const char* rest;
    const char* message;
  };
  const Case cases[] = {
      {R"("sections": {"a": {"bars": 1, "chords": "Am", "melody": "A4/3"}}, "form": ["a"]})",
       "t.json: section \"a\" melody: the notes last 3.000000 beats, the section 4.000000"},
      {R"("sections": {"a": {"bars": 1, "chords": "Hm"}}, "form": ["a"]})", "t.json: section \"a\": \"Hm\" is not a chord"},
      {R"("sections": {"a": {"bars": 2, "chords": "Am"}}, "form": ["a"]})", "t.json: section \"a\": 1 chords for 2 bars"},
      {R"("sections": {"a": {"bars": 1, "chords": "Am", "melody": "X4/4"}}, "form": ["a"]})",
       "t.json: section \"a\" melody: \"X4\" is not a pitch"},
      {R"("sections": {"a": {"bars": 1, "chords": "Am", "bass": "walk"}}, "form": ["a"]})",
       "t.json: section \"a\": no pattern \"walk\""},
      {R"("sections": {"a": {"bars": 1, "chords": "Am", "counter": "A4/4"}}, "form": ["a"]})",
       "t.json: section \"a\": no instrument \"counter\""},
      {R"("sections": {"a": {"bars": 1, "chords": "Am"}}, "form": ["b"]})",
       "t.json: score: \"form\" names the unknown section \"b\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(music::ParseScore(head + c.rest, "t.json", &error)) << c.rest;
    EXPECT_EQ(error, c.message);
  }
  EXPECT_NEAR(*music::PitchHz("A4"), 440.0f, 1e-3f);
  EXPECT_NEAR(*music::PitchHz("C4"), 261.63f, 1e-2f);
  EXPECT_NEAR(*music::PitchHz("Bb3"), 233.08f, 1e-2f);
}

TEST(MusicRepeat, FindsAStretchPlayedAgainWithinAMinute) {
  // Seeded noise with six seconds of it played again 20 s later.
  std::vector<float> s(static_cast<size_t>(64 * music::kSampleRate));
  uint32_t state = 7;
  for (float& v : s) {
    state = state * 1664525u + 1013904223u;
    v = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
  const music::Repeat fresh = music::RepeatCorrelation(s, music::kSampleRate, 4.0, 60.0, 2.0);
  EXPECT_LT(fresh.correlation, 0.1);
  const size_t from = 10 * music::kSampleRate, to = 30 * music::kSampleRate;
  std::copy(s.begin() + from, s.begin() + from + 6 * music::kSampleRate, s.begin() + to);
  const music::Repeat again = music::RepeatCorrelation(s, music::kSampleRate, 4.0, 60.0, 2.0);
  EXPECT_GT(again.correlation, 0.99);
  EXPECT_NEAR(again.lag, 20.0, 0.01);
}

}  // namespace
