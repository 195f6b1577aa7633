// The options page over the real fight and the real map, stepped at 1/60 s: opened from the
// pause screen and closed back to it, every option applied at once and again after a restart,
// the bound button key driving the ship, reduced motion on the camera and the flashes, the
// display list (a stand-in for the window), the name typed, and the settings file checked as
// it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fight/FightSceneKit.h"
#include "online/Telemetry.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Settings.h"
#include "platform/core/Time.h"
#include "platform/draw/DisplayControl.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "player/PlayerMovement.h"
#include "presentation/CameraController.h"
#include "presentation/MotionComfort.h"
#include "ui/GameOptions.h"
#include "ui/MapSceneKit.h"
#include "ui/UI_OptionsMenu.h"
#include "ui/UI_PauseScreen.h"

namespace rr::test {
namespace {

using Option = UI_OptionsMenu::Option;
using Mode = UI_OptionsMenu::Mode;
constexpr int kFadeFrames = 6;  // 0.1 s at 1/60 s

/// A config folder of the test's own, with the game's table of keys.
class TempConfig {
 public:
  TempConfig() {
    _previous = Paths::ConfigDir();
    dir = std::filesystem::temp_directory_path() /
          ("rimrider_options_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::SetConfigDir(dir.string());
    GameOptions::InstallRules();
    Settings::Reload();
  }
  ~TempConfig() {
    Settings::SetRules({});
    Paths::SetConfigDir(_previous);
    Settings::Reload();
    std::filesystem::remove_all(dir);
  }
  std::string file() const { return (dir / "settings.json").string(); }
  std::filesystem::path dir;

 private:
  std::string _previous;
};

/// Two displays, or as many as a test names: the window's part the options change.
struct TestDisplays : DisplayControl {
  std::vector<std::string> names{"Left Screen", "Right Screen"};
  int current = 0;
  bool full = false, sync = true;
  std::vector<std::string> Displays() const override { return names; }
  int CurrentDisplay() const override { return current; }
  bool MoveToDisplay(int index) override {
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    current = index;
    return true;
  }
  bool fullScreen() const override { return full; }
  void SetFullScreen(bool on) override { full = on; }
  bool vsync() const override { return sync; }
  bool SetVsync(bool on) override {
    sync = on;
    return true;
  }
};

class OptionsInFight : public FightTest {
 protected:
  /// The fight with the options as stored, and with `telemetry` the telemetry a window run has.
  void Begin(bool telemetry = false) {
    Phase(0, "[]");
    Start(3);
    world->SetInputSource(&input);
    world->Register<DisplayControl>(&displays);
    GameOptions::ApplyStored(*world);
    if (telemetry) Telemetry::AddTo(*world);  // it makes the installation's id at first start
    UntilStarted();
  }
  void Press(Key k) {
    input.next.push_back({InputEvent::Kind::KeyDown, k, {}});
    Run(1);
    input.next.push_back({InputEvent::Kind::KeyUp, k, {}});
    Run(1);
  }
  void Type(const std::string& text) {
    InputEvent e{InputEvent::Kind::Text};
    e.text = text;
    input.next.push_back(e);
    Run(1);
  }
  /// Pauses and opens the page with the pause screen's "Options" button.
  void OpenFromPause() {
    Press(Key::Escape);
    Run(kFadeFrames);
    ASSERT_EQ(pause()->state(), UI_PauseScreen::State::Open);
    pause()->gameObject().FindChild("OptionsRow/Options")->GetComponent<Button>()->Press();
    Run(1);
    ASSERT_TRUE(options()->IsOpen());
  }
  void Seconds(float s) { Run(static_cast<int>(s * 60.0f + 0.5f)); }
  UI_PauseScreen* pause() { return world->Find<UI_PauseScreen>(); }
  UI_OptionsMenu* options() { return world->Find<UI_OptionsMenu>(); }
  PlayerMovement* ship() { return world->FindObjectOfType<PlayerMovement>(); }

  TempConfig config;
  TestDisplays displays;
  QueuedInput input;
};

TEST_F(OptionsInFight, OpensFromThePauseScreenAndEscapeClosesItBackToThePause) {
  Begin();
  OpenFromPause();
  EXPECT_EQ(options()->focused(), Option::Music);
  Press(Key::Escape);
  EXPECT_FALSE(options()->IsOpen());
  EXPECT_EQ(pause()->state(), UI_PauseScreen::State::Open) << "the Escape that closed the page is the page's";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(gm()->gameState, GameState::Paused);

  // The keys work the page: down to "Back", Enter, and the pause screen is back in charge.
  Seconds(1);
  pause()->OpenOptions();
  Run(1);
  for (int i = 0; i < 9; ++i) Press(Key::Down);
  EXPECT_EQ(options()->focused(), Option::Back);
  Press(Key::Enter);
  EXPECT_FALSE(options()->IsOpen());
  Press(Key::Escape);
  EXPECT_EQ(pause()->state(), UI_PauseScreen::State::Closing);
  Run(kFadeFrames);
  EXPECT_EQ(gm()->gameState, GameState::Active);
}

TEST_F(OptionsInFight, EachOptionAppliesAtOnceAndIsKeptAcrossARestart) {
  Begin(/*telemetry=*/true);
  OpenFromPause();
  options()->Use(Option::Window);
  options()->Use(Option::Vsync);
  options()->Step(Option::Display, +1);
  options()->Use(Option::ReduceMotion);
  options()->Use(Option::Telemetry);
  options()->Focus(Option::Effects);
  Press(Key::Left);  // 5 → 4 of 5
  options()->Focus(Option::Music);
  Press(Key::Right);  // 4 → 5 of 5

  struct Applied {
    bool full, sync, reduced, telemetry;
    int display;
    float music, sfx;
  };
  auto now = [&] {
    return Applied{displays.full, displays.sync, world->Service<MotionComfort>().reduceMotion(),
                   world->Find<Telemetry>()->keepTrackingData, displays.current, data()->GetMusicVolumeSetting(),
                   world->Service<AudioManager>().sfxVolume()};
  };
  const Applied at = now();
  EXPECT_TRUE(at.full);
  EXPECT_FALSE(at.sync);
  EXPECT_TRUE(at.reduced);
  EXPECT_FALSE(at.telemetry);
  EXPECT_EQ(at.display, 1);
  EXPECT_FLOAT_EQ(at.music, 1.0f);
  EXPECT_FLOAT_EQ(at.sfx, 0.8f);
  EXPECT_EQ(options()->ValueText(Option::Window), "Full screen");
  EXPECT_EQ(options()->ValueText(Option::Display), "< Right Screen >");
  EXPECT_EQ(options()->ValueText(Option::Vsync), "Off");

  // A new run: the window as it opens, the settings and the save read again.
  Press(Key::Escape);
  world.reset();
  Settings::Reload();
  displays = TestDisplays{};
  Begin(/*telemetry=*/true);
  const Applied again = now();
  EXPECT_EQ(again.full, at.full);
  EXPECT_EQ(again.sync, at.sync);
  EXPECT_EQ(again.reduced, at.reduced);
  EXPECT_EQ(again.telemetry, at.telemetry);
  EXPECT_EQ(again.display, at.display);
  EXPECT_FLOAT_EQ(again.music, at.music);
  EXPECT_FLOAT_EQ(again.sfx, at.sfx) << "the saved effects volume is applied as the scene starts";
}

TEST_F(OptionsInFight, ABoundKeyDrivesTheShipAndSpaceNoLonger) {
  Begin();
  OpenFromPause();
  int presses = 0;
  ship()->onButtonPressed.AddListener([&] { ++presses; });
  options()->Use(Option::ButtonKey);
  EXPECT_EQ(options()->mode(), Mode::Binding);
  EXPECT_EQ(options()->ValueText(Option::ButtonKey), "Press a key (Esc cancels)");
  {
    LogCapture log;
    Press(Key::P);  // the pause key cannot be the button
    EXPECT_TRUE(log.Has(LogLevel::Warning, "P cannot be the button; keeping Space"));
  }
  EXPECT_EQ(options()->mode(), Mode::Browsing);
  options()->Use(Option::ButtonKey);
  Press(Key::Escape);
  EXPECT_EQ(options()->mode(), Mode::Browsing) << "Escape cancels the binding";
  EXPECT_TRUE(options()->IsOpen()) << "and does not close the page";
  options()->Use(Option::ButtonKey);
  Press(Key::K);
  EXPECT_EQ(options()->ValueText(Option::ButtonKey), "K");
  EXPECT_EQ(Settings::GetString(GameOptions::BUTTON_KEY), "K");

  Press(Key::Escape);  // the page
  Seconds(1);
  Press(Key::Escape);  // the pause screen
  Run(kFadeFrames);
  ASSERT_EQ(gm()->gameState, GameState::Active);
  presses = 0;
  Press(Key::Space);
  EXPECT_EQ(presses, 0);
  Press(Key::K);
  EXPECT_EQ(presses, 1);
  input.next.push_back({InputEvent::Kind::PadDown, Key::Space, {}});
  Run(1);
  input.next.push_back({InputEvent::Kind::PadUp, Key::Space, {}});
  Run(1);
  EXPECT_EQ(presses, 2) << "the gamepad's south button always presses";
}

TEST_F(OptionsInFight, TheDisplayNameIsTypedAndKeptByTheLeaderboardsRules) {
  Begin();
  OpenFromPause();
  options()->Use(Option::DisplayName);
  ASSERT_EQ(options()->mode(), Mode::Typing);
  Type("Adaé");
  Press(Key::Backspace);  // takes off the whole "é"
  Type("m");
  const int32_t deaths = data()->GetLevelDeaths(3);
  Press(Key::R);  // the key under a typed "r" restarts no fight
  EXPECT_EQ(data()->GetLevelDeaths(3), deaths);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused";
  EXPECT_EQ(options()->ValueText(Option::DisplayName), "Adam_");
  Press(Key::Enter);
  EXPECT_EQ(GameOptions::DisplayName(), "Adam");
  EXPECT_EQ(options()->ValueText(Option::DisplayName), "Adam");

  options()->Use(Option::DisplayName);
  Type("\xE2\x80\xAE" "evil");  // a right-to-left override reorders what others read
  LogCapture log;
  Press(Key::Enter);
  EXPECT_TRUE(log.Contains("Display name refused"));
  EXPECT_EQ(GameOptions::DisplayName(), "Adam");
  options()->Use(Option::DisplayName);
  Type("x");
  Press(Key::Escape);
  EXPECT_EQ(GameOptions::DisplayName(), "Adam") << "Escape gives the typing up";
  EXPECT_TRUE(options()->IsOpen());
}

TEST_F(OptionsInFight, ReducedMotionStopsTheCameraShakeAndSoftensFlashes) {
  Begin();
  auto* camera = world->Find<CameraController>();
  ASSERT_NE(camera, nullptr);
  camera->PlayerTookDamage({1, 0, 0});
  EXPECT_TRUE(Tweens::IsTweeningTarget(&camera->gameObject())) << "a hit shakes the camera";
  EXPECT_FLOAT_EQ(camera->scaleTarget(), CameraController::HIT_SCALE);
  Seconds(1);

  GameOptions::SetReduceMotion(*world, true);
  camera->PlayerTookDamage({1, 0, 0});
  camera->BossHpBurst(0.25f);
  EXPECT_FALSE(Tweens::IsTweeningTarget(&camera->gameObject()));
  EXPECT_FLOAT_EQ(camera->scaleTarget(), 1.0f);
  EXPECT_FLOAT_EQ(camera->rotationTarget(), 0.0f);
  EXPECT_EQ(camera->additionalMovement(), Vector3{});

  // A four-swing flash from 0 to 1: at the end of its first swing it reaches only the soft depth,
  // and it still ends where it was going.
  float value = 0;
  Tweens::FloatTo(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Easing(Ease::Flash, 4))
      .SetRealtime();
  Run(15);  // a quarter of a second
  EXPECT_NEAR(value, MotionComfort::SOFT_FLASH_DEPTH, 0.02f);
  Seconds(1);
  EXPECT_FLOAT_EQ(value, 0.0f) << "four swings end where they began";
}

TEST_F(OptionsInFight, AGoneDisplayFallsBackWithOneWarningAndWritesNothing) {
  {
    std::ofstream(config.file()) << R"({"display": "5", "buttonKey": "Space"})";
  }
  Settings::Reload();
  const auto written = std::filesystem::last_write_time(config.file());
  LogCapture log;
  Begin();
  int displayWarnings = 0;
  for (const LogLine& line : log.lines()) displayWarnings += line.text.rfind("Display", 0) == 0;
  EXPECT_EQ(displayWarnings, 1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Display 6 is gone; staying on display 1"));
  EXPECT_EQ(displays.current, 0);
  EXPECT_EQ(std::filesystem::last_write_time(config.file()), written) << "starting writes no settings";

  // With one display the row is shown and cannot change.
  displays.names = {"Only Screen"};
  OpenFromPause();
  options()->Step(Option::Display, +1);
  EXPECT_EQ(options()->ValueText(Option::Display), "Only Screen");
  EXPECT_EQ(Settings::GetString(GameOptions::DISPLAY_KEY), "5");
}

TEST_F(OptionsInFight, ASavedVolumeOutOfRangeIsWarnedAndTheDefaultPlays) {
  Save([](PlayerData& d) {
    d.musicVolume = 7;
    d.sfxVolume = 0.4f;
  });
  LogCapture log;
  Begin();
  EXPECT_TRUE(log.Contains("\"musicVolume\" = 7 is not a volume from 0 to 1; using 0.8"));
  EXPECT_FLOAT_EQ(data()->GetMusicVolumeSetting(), 0.8f);
  EXPECT_FLOAT_EQ(world->Service<AudioManager>().sfxVolume(), 0.4f) << "the good one is kept and applied";
}

TEST(SettingsFile, EachBadEntryIsWarnedOnceAndTheRestIsKept) {
  TempConfig config;
  {
    std::ofstream(config.file()) << R"({
      "vsync": "maybe",
      "fullScreen": true,
      "display": -2,
      "buttonKey": "Escape",
      "reduceMotion": 1,
      "leaderboardTimeout": "600",
      "profileName": "Ada",
      "telemetry": "false",
      "volume": 2
    })";
  }
  LogCapture log;
  Settings::Reload();
  const std::string file = config.file();
  EXPECT_EQ(Settings::GetString("profileName"), "Ada");  // the first read checks the file
  const std::vector<std::string> expected = {
      file + ": \"buttonKey\" = \"Escape\" is not a key the game leaves free; using Space",
      file + ": \"display\" = -2 is not a whole number from 0 to 64; using 0",
      file + ": \"leaderboardTimeout\" = \"600\" is not a whole number from 1 to 60; using 5",
      file + ": \"reduceMotion\" = 1 is not true or false; using false",
      file + ": \"volume\" = 2 is not a setting of this game; left as it is",
      file + ": \"vsync\" = \"maybe\" is not true or false; using true",
  };
  std::vector<std::string> warned;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Warning) warned.push_back(line.text);
  EXPECT_EQ(warned, expected);
  EXPECT_TRUE(GameOptions::FullScreen()) << "a bare true is a flag";
  EXPECT_TRUE(GameOptions::Vsync());
  EXPECT_EQ(GameOptions::Display(), 0);
  EXPECT_EQ(GameOptions::ButtonKey(), Key::Space);
  EXPECT_FALSE(GameOptions::ReduceMotion());
  EXPECT_FALSE(GameOptions::TelemetryOn());
  EXPECT_TRUE(Settings::HasKey("volume"));
}

class OptionsOnMap : public MapSceneKit {
 protected:
  UI_PauseScreen* pause() { return world->Find<UI_PauseScreen>(); }
  UI_OptionsMenu* options() { return world->Find<UI_OptionsMenu>(); }
  TempConfig config;
};

TEST_F(OptionsOnMap, EscapeClosesThePageAndLeavesTheMapPaused) {
  Start(R"({"nodes": [{"level": 0, "position": [0, 0], "next": [1]}, {"level": 1, "position": [4, 0]}]})",
        SaveWith({0, 1}, {}, 1), 5);
  Key(Key::Escape);
  Run(kFadeFrames);
  ASSERT_EQ(pause()->state(), UI_PauseScreen::State::Open);
  pause()->OpenOptions();
  Run(1);
  Seconds(1);
  Key(Key::Escape);
  EXPECT_FALSE(options()->IsOpen());
  EXPECT_EQ(pause()->state(), UI_PauseScreen::State::Open);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Pause);
  Key(Key::Escape);
  Run(kFadeFrames);
  EXPECT_EQ(pause()->state(), UI_PauseScreen::State::Closed);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map);
}

}  // namespace
}  // namespace rr::test
