// Recording: one run of the game as it can be played again exactly: the build that played it,
// the level, the loadout (attack and movement module), the seed, the time step of every frame
// and every input event with the frame it arrived in. A window run steps real time, so each
// frame's step is kept; a replay steps the same frames and meets every event in its frame.
//
// Text format, version 2 (docs/leaderboard.md), one item a line, in this order:
//   rimrider-recording 2
//   build <version> <commit or -> <compiler>
//   level <id>
//   attack <PlayerAttackType name>
//   movement <PlayerMovementType name>
//   god 0|1                           1: the development aid that takes no damage was on
//   seed <n>
//   restart 1                         only for a restart's fight (the ship starts in place)
//   frames <n>
//   step <seconds> <count>            runs of equal frame times, covering the frames in order
//   event <frame> <action> <control>  down|up pointer X Y, move pointer X Y, down|up key NAME,
//                                     down|up pad; frames from 1, never decreasing
//   end
// The reader is strict (recordings come from players, so they are hostile input): every line
// is checked, with bounds on the size, the frames and the events; errors name the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "player/ModuleTypes.h"

namespace rr::app {

struct Recording {
  static constexpr int FORMAT = 2;
  static constexpr const char* MAGIC = "rimrider-recording";
  static constexpr size_t MAX_BYTES = 4u << 20;  // a recording's text, bytes
  static constexpr long MAX_FRAMES = 1'000'000;  // over an hour at 240 frames a second
  static constexpr size_t MAX_EVENTS = 200'000;  // more presses than any fight needs
  static constexpr size_t MAX_WORD_BYTES = 64;   // a version, a commit, a compiler name
  // Seconds: the longest frame a recording keeps (a window's frame is as long as the machine
  // took, a hitch or a sleep included; the fight itself never steps more than its maximum).
  static constexpr float MAX_STEP = 3600.0f;

  struct Event {
    long frame = 0;  // from 1
    InputEvent event;
    bool operator==(const Event& o) const;
  };

  std::string version;   // Version::Number() of the build that played it
  std::string commit;    // Version::Commit(), "" outside a git checkout
  std::string compiler;  // the compiler and its flags that matter (BuildCompiler())
  int32_t level = 0;
  PlayerAttackType attack = PlayerAttackType::Classic;
  PlayerMovementType movement = PlayerMovementType::Classic;
  bool god = false;  // the ship took no damage (--god): never a proven time
  uint64_t seed = 0;
  bool restart = false;  // a restart's fight: the ship started in place, with no fly-in
  std::vector<float> steps;  // seconds, one per frame
  std::vector<Event> events;

  /// The compiler word of this build: the compiler, its version and whether it optimised.
  static std::string BuildCompiler();
  /// A recording named after this build.
  static Recording ForThisBuild();
  /// Whether `text` claims to be a recording (its first word), whatever else it holds.
  static bool LooksLike(std::string_view text);
  /// Parses `text`; nullopt with `error` = "line N: what is wrong" on anything malformed.
  static std::optional<Recording> Parse(std::string_view text, std::string& error);

  /// Whether this build of the game played it (version, commit and compiler).
  bool SameBuild() const;
  /// "0.1.0 0123456789 gcc-14.2.0-O" as the build line names it.
  std::string BuildName() const;
  std::string Text() const;
  bool operator==(const Recording&) const;
};

}  // namespace rr::app
