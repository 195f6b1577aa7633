// The video player: a clip made here (solid colours at known times) decoded to the right
// picture at the right play time, looping, restart, pause, the end event, and clips that cannot
// be played.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Commands.h"
#include "platform/base/Log.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoWriter.h"
#include "platform/draw/RenderTarget.h"
#include "../draw/DrawFixture.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

constexpr int kClipW = 64, kClipH = 36, kFps = 10;
// One colour per frame: red for 0.0–0.3 s, green for 0.3–0.6 s, blue for 0.6–1.0 s.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
const std::vector<uint32_t> kFrames = {kRed, kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue, kBlue};

/// This run's folder of clips, removed when the tests end.
fs::path TempDir() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("rimrider_video_" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static Folder folder;
  fs::create_directories(folder.path);
  return folder.path;
}

/// Writes a clip of solid-colour frames; the test fails if it cannot.
void WriteClip(const fs::path& file, int w, int h, const std::vector<uint32_t>& colours) {
  std::string error;
  auto writer = VideoWriter::Create(file.string(), w, h, kFps, error);
  ASSERT_TRUE(writer) << error;
  EXPECT_EQ(writer->codec(), "libvpx-vp9");  // Debian's libavcodec has it (libvpx)
  std::vector<uint32_t> picture(static_cast<size_t>(w) * h);
  for (uint32_t c : colours) {
    std::fill(picture.begin(), picture.end(), c);
    ASSERT_TRUE(writer->Write(picture.data()));
  }
  ASSERT_TRUE(writer->Finish());
}

const fs::path& ColourClip() {
  static fs::path file = [] {
    fs::path f = TempDir() / "colours.webm";
    WriteClip(f, kClipW, kClipH, kFrames);
    return f;
  }();
  return file;
}

bool Near(uint32_t got, uint32_t want) {
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 12) return false;
  return true;
}

class VideoTest : public DrawFixture {
 protected:
  VideoPlayer* AddPlayer(const std::string& clip, bool loop = true) {
    GameObject* g = world.CreateObject("Video");
    auto* p = g->AddComponent<VideoPlayer>();
    p->clip = clip;
    p->loop = loop;
    return p;
  }
  /// Runs frames until the one drawn shows play time `t` (or the first frame after it); a
  /// player that stops on the way gets as many frames as the time would take.
  void ShowTime(VideoPlayer* p, double t) {
    for (int frames = static_cast<int>((t - p->time()) * 60) + 1; frames > 0 && p->time() + 1e-6 < t; --frames)
      world.Frame();
    world.Frame();
  }
  /// The centre pixel of the picture up (0 when there is none).
  static uint32_t Centre(const VideoPlayer* p) {
    const TextureSource* t = p->texture();
    if (!t) return 0;
    SDL_Surface* s = t->surface();
    return static_cast<const uint32_t*>(s->pixels)[(s->h / 2) * (s->pitch / 4) + s->w / 2];
  }
};

TEST_F(VideoTest, TheClipOpensWithItsSizeAndFrameTimes) {
  std::string error;
  auto clip = VideoClip::Open(ColourClip().string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width(), kClipW);
  EXPECT_EQ(clip->height(), kClipH);
  EXPECT_NEAR(clip->frameSeconds(), 1.0 / kFps, 1e-6);
  std::vector<uint32_t> picture;
  double time = -1;
  for (size_t i = 0; i < kFrames.size(); ++i) {
    ASSERT_TRUE(clip->Next(picture, time)) << "frame " << i << ": " << clip->error();
    EXPECT_NEAR(time, static_cast<double>(i) / kFps, 1e-3) << "frame " << i;
    EXPECT_PRED2(Near, picture[picture.size() / 2], kFrames[i]) << "frame " << i;
  }
  EXPECT_FALSE(clip->Next(picture, time));
  EXPECT_EQ(clip->error(), "");
  ASSERT_TRUE(clip->Rewind());
  ASSERT_TRUE(clip->Next(picture, time));
  EXPECT_NEAR(time, 0.0, 1e-6);
}

// Widths that are no multiple of the converter's vector registers (it must never write past a
// picture's rows: the sanitizer builds see it).
TEST_F(VideoTest, PicturesOfAnySizeComeOutWhole) {
  const std::pair<int, int> sizes[] = {{17, 9}, {2, 146}, {30, 2}, {100, 3}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    fs::path file = TempDir() / ("size_" + std::to_string(w) + "x" + std::to_string(h) + ".webm");
    WriteClip(file, w, h, {kGreen, kBlue});
    std::string error;
    auto clip = VideoClip::Open(file.string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width(), w);
    EXPECT_EQ(clip->height(), h);
    std::vector<uint32_t> picture;
    double time = 0;
    for (uint32_t colour : {kGreen, kBlue}) {
      ASSERT_TRUE(clip->Next(picture, time));
      ASSERT_EQ(picture.size(), static_cast<size_t>(w) * h);
      EXPECT_PRED2(Near, picture[picture.size() / 2], colour);
    }
  }
}

TEST_F(VideoTest, ShowsThePictureDueAtThePlayTimeAndDrawsItLikeASprite) {
  struct Case {
    double time;
    uint32_t colour;
  };
  const Case cases[] = {{0.0, kRed}, {0.25, kRed}, {0.35, kGreen}, {0.55, kGreen}, {0.65, kBlue}, {0.95, kBlue}};
  VideoPlayer* p = AddPlayer(ColourClip().string(), false);
  for (const Case& c : cases) {
    ShowTime(p, c.time);
    SCOPED_TRACE("at " + std::to_string(c.time) + " s");
    ASSERT_TRUE(p->hasPicture());
    EXPECT_PRED2(Near, Centre(p), c.colour);
    // 64×36 pixels at 16 per unit: 4 × 2.25 units about the origin, on the screen as drawn.
    Rgb drawn = At({0.5f, 0.5f});
    EXPECT_PRED2(Near, 0xFF000000u | (drawn.r << 16) | (drawn.g << 8) | drawn.b, c.colour);
  }
  Bounds2 b = p->bounds();
  EXPECT_NEAR(b.max.x - b.min.x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.max.y - b.min.y, 2.25f, 1e-4f);
}

TEST_F(VideoTest, ALoopingClipStartsOverAndNeverEnds) {
  VideoPlayer* p = AddPlayer(ColourClip().string(), true);
  int ends = 0;
  p->onEnd = [&] { ++ends; };
  const std::pair<double, uint32_t> cases[] = {{0.95, kBlue}, {1.05, kRed}, {1.35, kGreen}, {2.7, kBlue}, {3.1, kRed}};
  for (auto [time, colour] : cases) {
    ShowTime(p, time);
    EXPECT_PRED2(Near, Centre(p), colour) << "at " << time << " s";
  }
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(ends, 0);
}

TEST_F(VideoTest, RestartGoesBackToTheFirstFrame) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    VideoPlayer* p = AddPlayer(ColourClip().string(), loop);
    ShowTime(p, 0.7);
    EXPECT_PRED2(Near, Centre(p), kBlue);
    p->Restart();
    EXPECT_EQ(p->time(), 0.0);
    world.Frame();
    EXPECT_PRED2(Near, Centre(p), kRed);
    ShowTime(p, 0.4);
    EXPECT_PRED2(Near, Centre(p), kGreen);
    world.Destroy(&p->gameObject());
    world.Frame();
  }
}

TEST_F(VideoTest, PauseHoldsThePictureAndTheTime) {
  VideoPlayer* p = AddPlayer(ColourClip().string(), false);
  ShowTime(p, 0.35);
  p->Pause();
  double held = p->time();
  for (int i = 0; i < 60; ++i) world.Frame();
  EXPECT_EQ(p->time(), held);
  EXPECT_PRED2(Near, Centre(p), kGreen);
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  ShowTime(p, 0.7);
  EXPECT_PRED2(Near, Centre(p), kBlue);
}

TEST_F(VideoTest, TheEndEventComesOnceAtTheEndOfAClipThatDoesNotLoop) {
  VideoPlayer* p = AddPlayer(ColourClip().string(), false);
  int ends = 0;
  p->onEnd = [&] { ++ends; };
  ShowTime(p, 0.98);
  EXPECT_EQ(ends, 0);
  ShowTime(p, 1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p->isPlaying());
  for (int i = 0; i < 30; ++i) world.Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_PRED2(Near, Centre(p), kBlue);  // the last picture stays up
  p->Play();                            // played again from the start
  world.Frame();
  EXPECT_PRED2(Near, Centre(p), kRed);
  ShowTime(p, 1.0);
  EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, AClipThatCannotBePlayedShowsNothingAndWarnsOnceNamingTheFile) {
  fs::path dir = TempDir();
  auto write = [&](const char* name, const std::string& bytes) {
    fs::path f = dir / name;
    std::ofstream(f, std::ios::binary) << bytes;
    return f;
  };
  std::string good;
  {
    std::ifstream in(ColourClip(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  fs::path huge = dir / "huge.webm";
  WriteClip(huge, 2048, 32, {kRed, kRed});
  fs::path noise = dir / "noise.webm";
  {
    std::string bytes(4096, '\0');
    uint32_t x = 12345;
    for (char& b : bytes) b = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    noise = write("noise.webm", bytes);
  }
  const fs::path cases[] = {
      dir / "missing.webm",
      write("empty.webm", ""),
      write("text.webm", "this is not a video\n"),
      write("cut.webm", good.substr(0, 200)),
      noise,
      huge,
      dir,
  };
  for (const fs::path& file : cases) {
    SCOPED_TRACE(file.string());
    LogCapture log;
    VideoPlayer* p = AddPlayer(file.string());
    for (int i = 0; i < 10; ++i) world.Frame();
    EXPECT_FALSE(p->hasPicture());
    EXPECT_FALSE(p->bounds().valid);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Cannot play video " + file.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    world.Destroy(&p->gameObject());
    world.Frame();
  }
}

TEST(VideoCommand, InfoPrintsSizeFramesAndLengthOrRefusesWithTheReason) {
  const fs::path missing = TempDir() / "none.webm";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {{"info", ColourClip().string()}, 0, "64x36 10 frames 1.000 s\n", ""},
      {{"info", missing.string()}, 1, "", "Cannot play video " + missing.string() + ": "},
      {{"info"}, 2, "", "usage: rimrider video info FILE"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = app::VideoCommand(c.args);
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.args.back();
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err.substr(0, c.err.size()), c.err);
  }
}

}  // namespace
}  // namespace rr::test
