// The rimrider executable's command line, run as a user would (the build's own executable, or
// $RIMRIDER_BIN; SDL's offscreen video driver stands for a machine without a display): bad options and unwritable
// output paths are refused before anything runs, with the reason; a requested screenshot that
// cannot be taken is an error; without a display the game says so, runs headless for a bounded
// time and leaves its last frame in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RimriderRunKit.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Outcome = test::RunOutcome;

class CommandLineTest : public test::RimriderRun {
 protected:
  CommandLineTest() : RimriderRun("rimrider_cli_") {}

  // Runs the game with `args` (words without spaces or quotes; "DIR" stands for the test's
  // folder) in the test's folder.
  Outcome Rimrider(std::string args) { return Run(std::move(args)); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(CommandLineTest, RefusesBadRunsBeforeTheyStart) {
  Write("file.txt", "not a folder");
  Write("inf.txt", "0.5 tap pad\ninf tap pad\n");
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           // screenshots that could never be written
           {"--headless --frames 0 --screenshot DIR/s.png", 1,
            "rimrider: --screenshot needs a run of at least one frame (--frames 0 draws none)"},
           {"--headless --frames 5 --screenshot DIR/s.png@6", 1, "rimrider: --screenshot frame 6 is past the last frame (5)"},
           {"--headless --frames 2 --screenshot DIR/none/s.png", 1,
            "rimrider: cannot write screenshot DIR/none/s.png: No such file or directory"},
           {"--headless --frames 2 --screenshot DIR/file.txt/s.png", 1,
            "rimrider: cannot write screenshot DIR/file.txt/s.png: Not a directory"},
           {"--headless --frames 2 --screenshot DIR", 1, "rimrider: cannot write screenshot DIR: Is a directory"},
           // a log that could not be kept, even when the screenshot could
           {"--headless --frames 2 --screenshot DIR/s.png --log DIR/none/log.txt", 1,
            "rimrider: cannot write log file DIR/none/log.txt: No such file or directory"},
           {"--headless --frames 2 --log DIR", 1, "rimrider: cannot write log file DIR: Is a directory"},
           // values out of range say what is accepted
           {"--headless --dt 1", 2,
            "rimrider: --dt needs seconds above 0 and at most 0.3333 (the longest frame the game steps), got '1'"},
           {"--headless --dt 0.34", 2, "at most 0.3333 (the longest frame the game steps), got '0.34'"},
           {"--headless --dt inf", 2, "at most 0.3333 (the longest frame the game steps), got 'inf'"},
           {"--seed -5", 2, "rimrider: --seed needs a whole number from 0 to 18446744073709551615, got '-5'"},
           {"--seed 18446744073709551616", 2, "from 0 to 18446744073709551615, got '18446744073709551616'"},
           {"--frames -1", 2, "rimrider: --frames needs a whole number of frames from 0, got '-1'"},
           // a script time that would never come
           {"--headless --frames 2 --input DIR/inf.txt", 1,
            "inf.txt:2: a time must be a finite number of seconds from 0, found 'inf'"},
           {"--headless --frames 2 --input DIR", 1, "rimrider: cannot read input script DIR: is a folder, not a file"},
       }) {
    SCOPED_TRACE(c.args);
    Outcome r = Rimrider(c.args);
    std::string message = c.message;
    for (size_t at; (at = message.find("DIR")) != std::string::npos;) message.replace(at, 3, dir.string());
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("rimrider: ran "), std::string::npos) << "the run started:\n" << r.output;
    EXPECT_FALSE(fs::exists(dir / "s.png"));
  }
}

TEST_F(CommandLineTest, RunsTheLongestFrameAndTheDocumentedScenes) {
  struct Case {
    const char* args;
    const char* output;
  };
  for (const Case& c : std::vector<Case>{
           {"--headless --frames 3 --dt 0.3333", "rimrider: ran 3 frames of scene demo (0.9999 s of game time)"},
           {"--headless --frames 1 --scene empty", "rimrider: ran 1 frames of scene empty (0.0166667 s of game time)"},
           {"--headless --frames 61 --scene sandbox --log /dev/stdout", "sandbox: 1 s of game time"},
           // the readout at exit: frame times against the frame time, then the phases
           {"--headless --frames 5 --dt 0.05 --scene empty --stats",
            " over the frame time (50.000 ms)\nrimrider: frame phases (ms, avg of 5 frames): input "},
       }) {
    SCOPED_TRACE(c.args);
    Outcome r = Rimrider(c.args);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
  }
}

// The tests' offscreen video driver opens windows no one sees: that is no display.
TEST_F(CommandLineTest, WithoutADisplayRunsHeadlessAndLeavesItsLastFrame) {
  Outcome r = Rimrider("--data-dir DIR");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("rimrider: no display (SDL's video driver \"offscreen\" shows no window); running "
                          "headless for 600 frames (10 s of game time)\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("rimrider: wrote screenshot " + (dir / "headless.png").string() + " (frame 600)\n"),
            std::string::npos)
      << r.output;
  // Nothing asked for: a new player's road starts on the tutorial.
  EXPECT_NE(r.output.find("rimrider: ran 600 frames of scene m_Level_What"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "headless.png"));
  EXPECT_TRUE(fs::is_directory(dir / "config"));  // --data-dir keeps the settings there too

  // A screenshot asked for goes where it was asked, and no other is written.
  fs::remove(dir / "headless.png");
  r = Rimrider("--data-dir DIR --frames 2 --dt 0.1 --screenshot DIR/mine.png");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("running headless for 2 frames (0.2 s of game time)"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "mine.png"));
  EXPECT_FALSE(fs::exists(dir / "headless.png"));

  // --headless is no fallback: nothing to say, nothing written unasked.
  r = Rimrider("--headless --data-dir DIR --frames 2");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "headless.png"));
}

}  // namespace
}  // namespace rr
