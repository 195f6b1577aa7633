#include "ui/GameOptions.h"

#include "online/DesktopProfile.h"
#include "online/LeaderboardClient.h"
#include "online/Telemetry.h"
#include "online/TextChecks.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/draw/DisplayControl.h"
#include "presentation/MotionComfort.h"
#include "progress/DataManager.h"

namespace rr {

namespace {
constexpr int kMostDisplays = 64;         // a display index beyond this is no display
constexpr int kLongestTimeout = 60;       // seconds, leaderboardTimeout
constexpr int kHighestPaletteId = 1000;   // palette ids are small numbers

// A key name that can be the one button: empty when it can, else what it should be.
std::string BindableKey(const std::string& name) {
  Key k{};
  if (!ParseKey(name, k)) return "a key name";
  return ReservedKey(k) ? "a key the game leaves free" : "";
}

// A display name the leaderboard takes (DesktopProfile::SetDisplayName's rules).
std::string UsableName(const std::string& name) {
  const std::string trimmed = TextChecks::Trim(name);
  if (trimmed.size() > DesktopProfile::MAX_NAME_BYTES || !TextChecks::IsCleanUtf8(trimmed) ||
      !TextChecks::InvisibleCharacter(trimmed).empty())
    return "a display name (UTF-8, at most 64 bytes, nothing invisible)";
  return "";
}

Key ParsedButtonKey(const std::string& name) {
  Key k = Key::Space;
  return ParseKey(name, k) && !ReservedKey(k) ? k : Key::Space;
}
}  // namespace

std::vector<Settings::Rule> GameOptions::Rules() {
  using Type = Settings::Rule::Type;
  return {
      {FULL_SCREEN_KEY, Type::Flag, 0, 0, "false", {}},
      {DISPLAY_KEY, Type::Whole, 0, kMostDisplays, "0", {}},
      {VSYNC_KEY, Type::Flag, 0, 0, "true", {}},
      {BUTTON_KEY, Type::Text, 0, 0, "Space", BindableKey},
      {REDUCE_MOTION_KEY, Type::Flag, 0, 0, "false", {}},
      {DesktopProfile::NAME_KEY, Type::Text, 0, 0, "", UsableName},
      {DesktopProfile::ID_KEY, Type::Text, 0, 0, "a new id", {}},
      {DesktopProfile::SECRET_KEY, Type::Text, 0, 0, "a new secret", {}},
      {Telemetry::ENABLED_SETTING, Type::Flag, 0, 0, "true", {}},
      {Telemetry::URL_SETTING, Type::Text, 0, 0, Telemetry::DEFAULT_URL, {}},
      {Telemetry::USER_ID_SETTING, Type::Text, 0, 0, Telemetry::FIRST_TIME, {}},
      {Telemetry::ROUND_NUMBER_SETTING, Type::Whole, 0, 2147483647.0, "0", {}},
      {LeaderboardClient::URL_KEY, Type::Text, 0, 0, LeaderboardClient::DEFAULT_BASE_URL, {}},
      {LeaderboardClient::TIMEOUT_KEY, Type::Whole, 1, kLongestTimeout, "5", {}},
      {"palette", Type::Whole, -1, kHighestPaletteId, "the save's palette", {}},
      {"fontLatin", Type::Text, 0, 0, "the game's font", {}},
      {"fontChinese", Type::Text, 0, 0, "the game's font", {}},
      {"privacyPolicyUrl", Type::Text, 0, 0, "no link", {}},
      {"userAgreementUrl", Type::Text, 0, 0, "no link", {}},
  };
}

void GameOptions::InstallRules() { Settings::SetRules(Rules()); }

void GameOptions::ApplyStored(World& world) {
  if (DisplayControl* display = world.Find<DisplayControl>()) {
    const int index = Display();
    const std::vector<std::string> displays = display->Displays();
    if (index >= static_cast<int>(displays.size())) {
      Log::Warning("Display " + std::to_string(index + 1) + " is gone; staying on display " +
                   std::to_string(display->CurrentDisplay() + 1));
    } else if (index != display->CurrentDisplay()) {
      display->MoveToDisplay(index);
    }
    display->SetFullScreen(FullScreen());
    display->SetVsync(Vsync());
  }
  world.input().buttonKey = ButtonKey();
  world.Service<MotionComfort>().SetReduceMotion(ReduceMotion());
}

void GameOptions::SetMusicVolume(World& world, float volume) {
  // The data manager stores the volume only beside a music player: the player is made here,
  // so that a slider moved where no music has played yet is kept all the same.
  world.Service<MusicPlayer>();
  if (auto* dm = world.Find<DataManager>()) dm->SetMusicVolume(volume);
}

void GameOptions::SetSfxVolume(World& world, float volume) {
  if (auto* dm = world.Find<DataManager>()) dm->SetSfxVolume(volume);
  world.Service<AudioManager>().SetSfxVolume(volume);
}

bool GameOptions::Flag(const char* key, bool fallback) {
  const std::string v = Settings::GetString(key);
  return v == "true" ? true : v == "false" ? false : fallback;
}

void GameOptions::StoreFlag(const char* key, bool on) { Settings::SetString(key, on ? "true" : "false"); }

bool GameOptions::FullScreen() { return Flag(FULL_SCREEN_KEY, false); }

void GameOptions::SetFullScreen(World& world, bool on) {
  if (DisplayControl* display = world.Find<DisplayControl>()) display->SetFullScreen(on);
  StoreFlag(FULL_SCREEN_KEY, on);
}

int GameOptions::Display() {
  const int index = Settings::GetInt(DISPLAY_KEY, 0);
  return index < 0 ? 0 : index;
}

bool GameOptions::SetDisplay(World& world, int index) {
  if (DisplayControl* display = world.Find<DisplayControl>()) {
    if (index < 0 || index >= static_cast<int>(display->Displays().size()) || !display->MoveToDisplay(index)) {
      Log::Warning("Display " + std::to_string(index + 1) + " cannot be used; staying on display " +
                   std::to_string(display->CurrentDisplay() + 1));
      return false;
    }
  }
  Settings::SetInt(DISPLAY_KEY, index);
  return true;
}

bool GameOptions::Vsync() { return Flag(VSYNC_KEY, true); }

bool GameOptions::SetVsync(World& world, bool on) {
  if (DisplayControl* display = world.Find<DisplayControl>(); display && !display->SetVsync(on)) return false;
  StoreFlag(VSYNC_KEY, on);
  return true;
}

Key GameOptions::ButtonKey() {
  const std::string name = Settings::GetString(BUTTON_KEY, KeyName(Key::Space));
  const Key key = ParsedButtonKey(name);
  if (key == Key::Space && name != KeyName(Key::Space))
    Log::Warning(std::string("Setting ") + BUTTON_KEY + " = \"" + Printable(name) + "\" cannot be the button; using Space");
  return key;
}

bool GameOptions::SetButtonKey(World& world, Key key) {
  if (ReservedKey(key)) {
    Log::Warning(std::string(key < Key::Count ? KeyName(key) : "That key") + " cannot be the button; keeping " +
                 KeyName(world.input().buttonKey));
    return false;
  }
  world.input().buttonKey = key;
  Settings::SetString(BUTTON_KEY, KeyName(key));
  return true;
}

bool GameOptions::ReduceMotion() { return Flag(REDUCE_MOTION_KEY, false); }

void GameOptions::SetReduceMotion(World& world, bool on) {
  world.Service<MotionComfort>().SetReduceMotion(on);
  StoreFlag(REDUCE_MOTION_KEY, on);
}

bool GameOptions::TelemetryOn() { return Flag(Telemetry::ENABLED_SETTING, true); }

void GameOptions::SetTelemetryOn(World& world, bool on) {
  if (auto* telemetry = world.Find<rr::Telemetry>()) telemetry->keepTrackingData = on;
  StoreFlag(Telemetry::ENABLED_SETTING, on);
}

std::string GameOptions::DisplayName() { return DesktopProfile::GetUsername(); }

bool GameOptions::SetDisplayName(const std::string& name) { return DesktopProfile::SetDisplayName(name); }

}  // namespace rr
