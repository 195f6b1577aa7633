// Command-line options of the game and the headless runner, parsed strictly: an unknown
// option or a bad value is an error with a message, never a guess.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rr::app {

/// One --screenshot: the file and the frame it shows.
struct ScreenshotRequest {
  std::string file;
  long frame = -1;  // from 1; -1: the last frame
};

struct Options {
  bool headless = false;
  std::optional<long> frames;     // run this many frames, then exit
  std::optional<float> dt;        // fixed frame time of headless runs, seconds (default 1/60)
  uint64_t seed = 0;
  std::string inputScript;
  std::string scene;              // empty: the game's first scene
  std::string logFile;
  std::string dataDir;
  std::string configDir;
  std::vector<ScreenshotRequest> screenshots;  // every --screenshot FILE[@FRAME], in order
  std::optional<int32_t> level;   // --level ID: play this level of the level table
  std::string levelDir;           // --level-dir DIR: play this level folder
  bool god = false;               // --god: the ship takes no damage (development aid)
  bool draw = false;              // --draw: a headless run draws every frame
  bool watch = false;             // --watch: restart the --level-dir fight when a file in it is saved
  std::string record;             // --record FILE: write the run's button presses as an input script
  std::string lang;               // --lang CODE: the player's language from now on
  bool stats = false;             // --stats: frame times and the cost of each frame phase, printed at exit
  bool help = false;
  bool version = false;           // --version: print the version and stop
};

/// Reads all of `s` as a number of type T; false for empty text, a bad number or trailing text.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

/// Parses `args` (without the program name). On failure returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace rr::app
