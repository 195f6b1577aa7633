// The screen helpers at a fixed frame time: the cursor's hiding on Space and its reveal after
// 20 pixels of mouse movement, the screenshot's name and folder (F12, into "screenshots" of the
// data folder, kept for the next drawn frame when this one is not drawn), the frame-rate
// readout's text and its showing with --stats, and the new key names of input scripts.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <regex>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/RenderTarget.h"
#include "player/MovementArenaKit.h"
#include "presentation/CursorManager.h"
#include "presentation/FPSController.h"
#include "presentation/ScreenshotManager.h"
#include "progress/SaveTestKit.h"

namespace rr::test {
namespace {

class ScreenTest : public TempDataDir {
 protected:
  ScreenTest() : world(FixedFrameOptions()) { world.SetInputSource(&input); }
  void Frames(int n) { RunFrames(world, n); }
  void Move(float x, float y) {
    input.queued.push_back({InputEvent::Kind::PointerMove, Key::Space, {x, y}});
    world.Frame();
  }
  void Key(rr::Key k) {
    input.queued.push_back({InputEvent::Kind::KeyDown, k, {}});
    world.Frame();
    input.queued.push_back({InputEvent::Kind::KeyUp, k, {}});
    world.Frame();
  }
  World world;
  QueuedInput input;
};

TEST_F(ScreenTest, CursorHidesOnSpaceAndComesBackAfterTwentyPixels) {
  auto* cursor = world.CreateObject("Cursor")->AddComponent<CursorManager>();
  Frames(2);
  EXPECT_FALSE(cursor->showing()) << "no pointer yet";
  Move(100, 100);
  EXPECT_TRUE(cursor->showing());
  Key(Key::Space);
  EXPECT_FALSE(cursor->showing());
  EXPECT_EQ(cursor->hiddenPosition, (Vector2{100, 100}));
  Move(112, 116);  // 20 px away: not more than the reveal distance
  EXPECT_FALSE(cursor->showing());
  Move(100, 121);  // 21 px from where it was hidden
  EXPECT_TRUE(cursor->showing());
}

TEST_F(ScreenTest, F12SavesIntoScreenshotsOfTheDataFolderAtTheNextDrawnFrame) {
  std::tm t{};
  t.tm_year = 2027 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 3;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(ScreenshotManager::FileName(t), "Screenshot01_03_2027_09_05_07.PNG");

  world.CreateObject("Camera")->AddComponent<Camera>();
  ScreenshotManager::AddTo(world);
  auto* shots = world.Find<ScreenshotManager>();
  ASSERT_NE(shots, nullptr);
  LogCapture log;
  Key(Key::F12);  // no render target: nothing drawn, the request waits
  EXPECT_EQ(shots->taken, 0);
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(64, 36);
  world.Service<Graphics>().SetTarget(target.get());
  Frames(1);
  ASSERT_EQ(shots->taken, 1);
  const std::filesystem::path saved(shots->lastPath);
  EXPECT_EQ(saved.parent_path(), dir / "screenshots");
  EXPECT_TRUE(std::regex_match(saved.filename().string(),
                               std::regex(R"(Screenshot\d\d_\d\d_\d{4}_\d\d_\d\d_\d\d\.PNG)")));
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_TRUE(log.Contains("Screenshot taken: " + shots->lastPath));
  Frames(3);
  EXPECT_EQ(shots->taken, 1) << "one press, one picture";
}

TEST(FrameRateReadout, ReadsTheIntegerPartOfTheRealFrameRate) {
  EXPECT_EQ(FPSController::Reading(1.0f / 60), "60 FPS");
  EXPECT_EQ(FPSController::Reading(0.021f), "47 FPS");
  EXPECT_EQ(FPSController::Reading(0), "0 FPS");
}

// With --stats (the app registers StatsRequested) the readout is there in every build, shown from
// the start; F3 hides it and shows it again.
TEST_F(ScreenTest, StatsShowTheReadoutFromTheStartAndF3TogglesIt) {
  FPSController::StatsRequested stats;
  world.Register<FPSController::StatsRequested>(&stats);
  auto* fps = world.CreateObject("Screen")->AddComponent<FPSController>();
  Frames(20);
  ASSERT_TRUE(fps->shown);
  EXPECT_TRUE(std::regex_match(fps->readout(), std::regex("[0-9]+ FPS"))) << fps->readout();
  Key(rr::Key::F3);
  EXPECT_FALSE(fps->shown);
  Key(rr::Key::F3);
  EXPECT_TRUE(fps->shown);
}

TEST(InputScriptKeys, EveryKeyTheGameReadsHasAName) {
  for (int i = 0; i < static_cast<int>(rr::Key::Count); ++i) {
    rr::Key parsed{};
    ASSERT_TRUE(ParseKey(KeyName(static_cast<rr::Key>(i)), parsed)) << i;
    EXPECT_EQ(static_cast<int>(parsed), i);
  }
  for (const char* name : {"F3", "F12", "P"}) {
    rr::Key k{};
    EXPECT_TRUE(ParseKey(name, k)) << name;
  }
}

}  // namespace
}  // namespace rr::test
