// Our clips under assets/video/ (made by rimrider_clip): each one the swap screen and the intro
// scene name is there, decodes whole at 480×270 and 30 frames a second, lasts a few seconds,
// and the module samples loop without a jump; one of them cut off after its first frames is
// refused by the player with one warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

const fs::path kVideoDir = fs::path(RIMRIDER_SOURCE_DIR) / "assets/video";
const char* const kModuleClips[] = {
    "attack_classic",  "attack_reload",  "attack_laser",   "attack_juggle",    "attack_baseball",
    "attack_flurry",   "attack_gutter",  "movement_classic", "movement_dash", "movement_ghost",
    "movement_reverse", "movement_triple",
};
constexpr const char* kIntroClip = "intro";

using Picture = std::vector<uint32_t>;

// Mean difference of two pictures over every channel of every pixel, 0 to 255.
double Difference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {16, 8, 0})
      sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
  return sum / (3.0 * static_cast<double>(a.size()));
}

struct Decoded {
  int width = 0, height = 0;
  double frameSeconds = 0, length = 0;
  std::vector<Picture> pictures;
};

Decoded DecodeWhole(const fs::path& file) {
  Decoded d;
  std::string error;
  auto clip = VideoClip::Open(file.string(), error);
  EXPECT_TRUE(clip) << file << ": " << error;
  if (!clip) return d;
  d.width = clip->width(), d.height = clip->height(), d.frameSeconds = clip->frameSeconds();
  Picture p;
  double time = 0;
  while (clip->Next(p, time)) {
    d.pictures.push_back(p);
    d.length = time + d.frameSeconds;
  }
  EXPECT_EQ(clip->error(), "") << file;
  return d;
}

TEST(OurClips, TheFolderHoldsExactlyTheClipsTheGameNames) {
  std::set<std::string> want{std::string(kIntroClip) + ".webm"}, have;
  for (const char* name : kModuleClips) want.insert(std::string(name) + ".webm");
  for (const auto& entry : fs::directory_iterator(kVideoDir)) have.insert(entry.path().filename().string());
  EXPECT_EQ(have, want);
}

TEST(OurClips, EachDecodesWholeAt480x270And30FramesASecondForAFewSeconds) {
  std::vector<std::string> names(std::begin(kModuleClips), std::end(kModuleClips));
  names.push_back(kIntroClip);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path file = kVideoDir / (name + ".webm");
    EXPECT_LE(fs::file_size(file), 400u * 1024u);
    Decoded d = DecodeWhole(file);
    EXPECT_EQ(d.width, 480);
    EXPECT_EQ(d.height, 270);
    EXPECT_NEAR(d.frameSeconds, 1.0 / 30, 1e-6);
    EXPECT_GE(d.length, 3.0 - 1e-6);
    EXPECT_LE(d.length, 5.0 + 1e-6);
    EXPECT_NEAR(static_cast<double>(d.pictures.size()), d.length * 30, 0.5);
  }
}

// A looping sample goes from its last picture to its first about as from one picture to the
// next: a clip cut without its cross-fade jumps there by four times a usual step or more.
TEST(OurClips, ModuleSamplesLoopWithoutAJump) {
  for (const char* name : kModuleClips) {
    SCOPED_TRACE(name);
    Decoded d = DecodeWhole(kVideoDir / (std::string(name) + ".webm"));
    ASSERT_GE(d.pictures.size(), 2u);
    std::vector<double> steps;
    for (size_t i = 1; i < d.pictures.size(); ++i) steps.push_back(Difference(d.pictures[i - 1], d.pictures[i]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double usualStep = steps[steps.size() / 2];
    EXPECT_LE(Difference(d.pictures.back(), d.pictures.front()), 2 * usualStep) << "usual step " << usualStep;
  }
}

TEST(OurClips, OneCutOffAfterItsFirstFramesIsRefusedWithOneWarningNamingTheFile) {
  const fs::path whole = kVideoDir / "movement_dash.webm";
  const fs::path cut = fs::temp_directory_path() / ("rimrider_cut_clip_" + std::to_string(::getpid()) + ".webm");
  {
    std::ifstream in(whole, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 4);  // about its first second
  }
  World world;
  LogCapture log;
  auto* player = world.CreateObject("Video")->AddComponent<VideoPlayer>();
  player->clip = cut.string();
  for (int i = 0; i < 30; ++i) world.Frame();
  EXPECT_FALSE(player->hasPicture());
  EXPECT_FALSE(player->bounds().valid);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Cannot play video " + cut.string() + ": cut off"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  fs::remove(cut);
}

}  // namespace
}  // namespace rr::test
