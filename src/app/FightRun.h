// FightRun: a fight asked for on the command line (--level ID, --level-dir DIR, --god): which
// folder and level it is, the scene it is played in, when a headless run of it is over and
// the line that reports its result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  /// A headless run of the fight may stop: Over (ScreenShown when `settledScreen`), and the
  /// run's real time has reached `holdUntil`.
  bool Done(const World& world, bool settledScreen);

  static constexpr double kResultScreenSeconds = 5.0;  // seconds of unscaled time
  /// Seconds a fight driven by an input script runs on past the script's last event, so that
  /// the result screens it clicks (revive, skip, restart, next) have time to answer.
  static constexpr double kAfterLastInputSeconds = 5.0;
  double overSince = -1;  // unscaled time of the first frame Over held; -1: not yet
  double holdUntil = 0;   // unscaled time before which a headless run goes on

  /// Called after every frame: records the result of each fight as it is decided. A revive or
  /// a restart gives a run several, each recorded once, in order.
  void NoteResult(const World& world);
  /// Every recorded result in order ("level 1: won in 83.4567 s", "level 1: lost at 41.2 s"),
  /// then "level 1: undecided after N frames" for a fight still in play (or when none was decided).
  std::vector<std::string> ResultLines(const World& world, long frames) const;
  /// Whether some fight was decided.
  bool decided() const { return !_results.empty(); }

 private:
  std::vector<std::string> _results;
  bool _wasFinished = false;  // the fight in play was decided at the last NoteResult
};

}  // namespace rr::app
