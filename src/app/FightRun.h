// FightRun: a fight asked for on the command line (--level ID, --level-dir DIR, --god): which
// folder and level it is, the scene it is played in, when a headless run of it is over and
// the line that reports its result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/FightScene.h"

namespace rr {
class World;
}

namespace rr::app {

struct Options;

struct FightRun {
  std::string scene;  // the registered fight scene
  FightSceneSetup setup;

  /// Frames a headless fight lasts at most without --frames: ten minutes at 60 a second.
  static constexpr long DEFAULT_FRAMES = 36000;

  /// Resolves the level of `o` and registers its scene; nullopt and `error` when the level is
  /// not in the table, the folder has no phase files, or the folder's level cannot be told.
  static std::optional<FightRun> Prepare(const Options& o, std::string& error);
  /// The fight is decided and its sequence has reached its screen.
  static bool Over(const World& world);
  /// Over, and its result screen has had kResultScreenSeconds of real time to come in and
  /// settle (so a last-frame screenshot of a headless fight shows the win or loss screen).
  bool ScreenShown(const World& world);

  static constexpr double kResultScreenSeconds = 5.0;  // seconds of unscaled time
  double overSince = -1;  // unscaled time of the first frame Over held; -1: not yet
  /// "level 1: won in 83.4567 s", "level 1: lost at 41.2 s" or "level 1: undecided after N frames".
  std::string Result(const World& world, long frames) const;
};

}  // namespace rr::app
