// Test helper for the tests that run the rimrider executable as a user would (the build's own
// executable, or $RIMRIDER_BIN): a fresh folder per test, and a run in that folder with SDL's
// offscreen video and dummy audio standing for a machine without a display, bounded in time.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace rr::test {

inline constexpr int kLongestRunSeconds = 120;  // seconds; every run here takes well under one

struct RunOutcome {
  int status;
  std::string output;    // stderr, and stdout unless it went to a file, in order
  std::string lastLine;  // the last line of stdout when it went to a file
};

class RimriderRun : public ::testing::Test {
 protected:
  /// `folderPrefix` names the test's folder under the temp directory.
  explicit RimriderRun(std::string folderPrefix) : _prefix(std::move(folderPrefix)) {}

  void SetUp() override {
    const char* bin = std::getenv("RIMRIDER_BIN");
    _bin = bin && *bin ? bin : RIMRIDER_BIN;
    dir = std::filesystem::temp_directory_path() /
          (_prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  /// Runs the game with `leading` then `args` (words without spaces or quotes; "DIR" in `args`
  /// stands for the test's folder) in the test's folder. With `stdoutFile`, stdout goes there and
  /// its last line is kept; otherwise it is read together with stderr. `env` (NAME=VALUE words)
  /// is set for the run. A run that never ends (the fault these tests guard against) is stopped
  /// and fails with status 124. `program` runs another executable of the build in the same way.
  RunOutcome Run(std::string args, const std::string& leading = "", const std::filesystem::path& stdoutFile = {},
                 const std::string& env = "", const std::string& program = "") {
    for (size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir.string());
    std::string command = "cd '" + dir.string() + "' && " + env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout " +
                          std::to_string(kLongestRunSeconds) + " '" + (program.empty() ? _bin : program) + "' " + leading +
                          args + " 2>&1";
    if (!stdoutFile.empty()) command += " >'" + stdoutFile.string() + "'";
    RunOutcome r{-1, "", ""};
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!stdoutFile.empty()) {
      std::ifstream in(stdoutFile);
      for (std::string line; std::getline(in, line);) r.lastLine = line;
    }
    return r;
  }

  /// Plays `level` headless from its kept plan (tests/data/plans) with `extra` options in a
  /// fresh save in the test's folder, recording the fight to DIR/`file`; the run and the text.
  std::pair<RunOutcome, std::string> RecordPlan(int level, const std::string& extra, const std::string& file) {
    const std::string plan =
        std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/plans/level_" + std::to_string(level) + ".txt";
    RunOutcome r = Run("--headless --level " + std::to_string(level) + " " + extra + " --input " + plan +
                       " --record DIR/" + file + " --data-dir DIR --config-dir DIR");
    std::ifstream in(dir / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {r, text};
  }

  /// Enters level 1 from the map scene of a fresh save in the test's folder, as a player does
  /// (Enter on the level the cursor starts on), and plays it from its kept plan shifted by the
  /// frames the map took to lead into the fight, recording the fight to DIR/`file`.
  std::pair<RunOutcome, std::string> RecordMapPlan(const std::string& file) {
    constexpr long kFrames = 6000;  // at 1/60 s: the map's lead-in and the whole won fight
    const auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    const auto read = [&](const std::string& name) {
      std::ifstream in(dir / name);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string map = "--headless --scene m_MissionSelect --frames " + std::to_string(kFrames) + " ";
    write("enter.txt", "1.0 tap key Enter\n");
    std::filesystem::create_directories(dir / "probe");
    Run(map + "--input DIR/enter.txt --record DIR/probe.txt --data-dir DIR/probe --config-dir DIR/probe");
    const std::string probe = read("probe.txt");
    const size_t at = probe.find("\nframes ");
    if (at == std::string::npos) return {RunOutcome{-1, "no fight was entered from the map:\n" + probe, ""}, ""};
    const double leadIn = static_cast<double>(kFrames - std::stol(probe.substr(at + 8))) / 60.0;
    std::ifstream plan(std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/plans/level_1.txt");
    std::string script = "1.0 tap key Enter\n";
    for (std::string line; std::getline(plan, line);) {
      if (line.empty() || line[0] == '#') continue;
      char time[32];
      std::snprintf(time, sizeof time, "%.6f", std::stod(line) + leadIn);
      script += time + line.substr(line.find(' ')) + "\n";
    }
    write("map_plan.txt", script);
    std::filesystem::create_directories(dir / "map");
    RunOutcome r = Run(map + "--input DIR/map_plan.txt --record DIR/" + file + " --data-dir DIR/map --config-dir DIR/map");
    return {r, read(file)};
  }

  std::filesystem::path dir;

 private:
  std::string _prefix;
  std::string _bin;
};

}  // namespace rr::test
