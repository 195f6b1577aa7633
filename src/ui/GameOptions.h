// GameOptions: the player's options (the options page), kept in the stored settings, and the
// one place that applies them to the running game: the window (full screen, display, vsync,
// through the World's DisplayControl), the one button's key (the World's input), reduced motion
// (MotionComfort), the leaderboard display name (DesktopProfile's rules) and telemetry.
//
// ApplyStored runs once when the game starts and writes nothing; a stored value that cannot
// be used now (a display that is gone, a key that cannot be the button) falls back with one
// warning and stays in the file until the player changes that option. Each setter applies its
// option at once and stores it: one write of the settings per change. Rules() is the table of
// every key of the stored settings, which the settings file is checked against as it is read.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/core/Input.h"

namespace rr {

class World;

class GameOptions {
 public:
  static constexpr const char* FULL_SCREEN_KEY = "fullScreen";      // "true" or "false"; default false
  static constexpr const char* DISPLAY_KEY = "display";             // index of the display, from 0; default 0
  static constexpr const char* VSYNC_KEY = "vsync";                 // "true" or "false"; default true
  static constexpr const char* BUTTON_KEY = "buttonKey";            // a key name (Input.h); default "Space"
  static constexpr const char* REDUCE_MOTION_KEY = "reduceMotion";  // "true" or "false"; default false

  /// Applies every stored option to `world`; writes nothing.
  static void ApplyStored(World& world);
  /// The settings' table of keys (every key the game stores, its type, range and default).
  static std::vector<Settings::Rule> Rules();
  /// Checks the settings file against Rules() from its next read on.
  static void InstallRules();

  /// The music volume (0..1) into the save and, at a tenth of it, the music player; the
  /// effects volume into the save and every effect, also those playing now.
  static void SetMusicVolume(World& world, float volume);
  static void SetSfxVolume(World& world, float volume);

  static bool FullScreen();
  static void SetFullScreen(World& world, bool on);
  /// The stored display index (0 when none).
  static int Display();
  /// Moves the window to display `index` and stores it; false (one warning, nothing stored)
  /// when there is no such display.
  static bool SetDisplay(World& world, int index);
  static bool Vsync();
  /// False (nothing stored) when the window cannot switch it.
  static bool SetVsync(World& world, bool on);
  /// The stored button key; Space (with one warning) when the stored one cannot be the button.
  static Key ButtonKey();
  /// Binds `key` as the one button and stores it; false (one warning, the old key kept) for a
  /// key the game keeps for itself.
  static bool SetButtonKey(World& world, Key key);
  static bool ReduceMotion();
  static void SetReduceMotion(World& world, bool on);
  static bool TelemetryOn();
  /// Stores the choice and tells the running telemetry at once.
  static void SetTelemetryOn(World& world, bool on);
  /// The leaderboard display name (empty: not signed in).
  static std::string DisplayName();
  /// Sets the display name by the leaderboard's rules (DesktopProfile); false when refused.
  static bool SetDisplayName(const std::string& name);

 private:
  static bool Flag(const char* key, bool fallback);
  static void StoreFlag(const char* key, bool on);
};

}  // namespace rr
