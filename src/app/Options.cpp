#include "app/Options.h"

#include <charconv>
#include <limits>

#include "platform/base/Format.h"
#include "platform/core/Time.h"

namespace rr::app {

const char* Usage() {
  return "usage: rimrider [--headless] [--frames N] [--dt SECONDS] [--seed N] [--input FILE]\n"
         "                [--scene NAME] [--log FILE] [--data-dir DIR] [--config-dir DIR]\n"
         "                [--screenshot FILE[@FRAME]]... [--draw]\n"
         "                [--level ID] [--level-dir DIR] [--god]\n"
         "                [--watch] [--record FILE] [--lang CODE] [--stats]\n"
         "       rimrider --version | --help\n"
         "       rimrider level check DIR\n"
         "       rimrider level solve (--level ID | --level-dir DIR) [--budget RUNS] [--jitter SECONDS]\n"
         "                            [--jobs N] [--out FILE]\n"
         "       rimrider level report [--level ID | --level-dir DIR] [--jobs N] [--plans DIR]\n"
         "                             [--attack NAME] [--movement NAME]\n"
         "       rimrider map check FILE\n"
         "       rimrider save dump FILE | rimrider save write JSON OUT\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) { error = "--frames needs a whole number of frames from 0, got '" + v + "'"; return std::nullopt; }
      o.frames = n;
    } else if (a == "--dt") {
      // A frame longer than the World's largest frame time would be cut short without a word.
      const float longest = TimeState{}.maximumDeltaTime;
      float dt = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, dt) || !(dt > 0.0f) || dt > longest) {
        error = "--dt needs seconds above 0 and at most " + FloatToString(longest) +
                " (the longest frame the game steps), got '" + v + "'";
        return std::nullopt;
      }
      o.dt = dt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
                ", got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--config-dir") {
      if (!value(o.configDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      ScreenshotRequest shot;
      auto at = v.rfind('@');
      if (at != std::string::npos) {
        if (!ParseNumber(v.substr(at + 1), shot.frame) || shot.frame < 1) { error = "--screenshot FILE@FRAME needs a frame number from 1"; return std::nullopt; }
        v.resize(at);
      }
      if (v.empty()) { error = "--screenshot needs a file name"; return std::nullopt; }
      // Several screenshots are several frames; one file twice would keep only the later one.
      for (const ScreenshotRequest& other : o.screenshots)
        if (other.file == v) { error = "--screenshot " + v + " is given twice; give each frame its own file"; return std::nullopt; }
      shot.file = v;
      o.screenshots.push_back(shot);
    } else if (a == "--level") {
      int32_t id = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, id) || id < 0) { error = "--level needs a level number from 0, got '" + v + "'"; return std::nullopt; }
      o.level = id;
    } else if (a == "--level-dir") {
      if (!value(o.levelDir)) return std::nullopt;
      if (o.levelDir.empty()) { error = "--level-dir needs a folder"; return std::nullopt; }
    } else if (a == "--god") {
      o.god = true;
    } else if (a == "--draw") {
      o.draw = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
      if (o.record.empty()) { error = "--record needs a file name"; return std::nullopt; }
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
      if (o.lang.empty()) { error = "--lang needs a language code"; return std::nullopt; }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.god && !o.level && o.levelDir.empty()) {
    error = "--god applies to a fight: give --level ID or --level-dir DIR";
    return std::nullopt;
  }
  if (o.watch && o.levelDir.empty()) {
    error = "--watch follows a level folder: give --level-dir DIR";
    return std::nullopt;
  }
  if ((o.level || !o.levelDir.empty()) && !o.scene.empty()) {
    error = "--scene and --level/--level-dir both name what to play; give one";
    return std::nullopt;
  }
  return o;
}

}  // namespace rr::app
