// The rimrider executable's command line, run as a user would (the build's own executable, or
// $RIMRIDER_BIN; SDL's offscreen video driver stands for a machine without a display): bad options and unwritable
// output paths are refused before anything runs, with the reason and the status; a requested
// screenshot that cannot be taken is an error; "level check" passes the authored levels and names
// the fault of a broken one; without a display the game says so, runs headless for a bounded time
// and leaves its last frame in the data folder. The leaderboard service refuses a bad option the
// same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/RimriderRunKit.h"
#include "platform/base/Version.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Outcome = test::RunOutcome;

class CommandLineTest : public test::RimriderRun {
 protected:
  CommandLineTest() : RimriderRun("rimrider_cli_") {}

  // Runs the game (or `program`) with `args` (words without spaces or quotes; "DIR" stands for
  // the test's folder, "SRC" for the source tree) in the test's folder.
  Outcome Rimrider(const std::string& args, const std::string& program = "") {
    return Run(Expand(args), "", {}, "", program);
  }
  // `text` with "DIR" and "SRC" spelt out.
  std::string Expand(std::string text) const {
    for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.string());
    for (size_t at; (at = text.find("SRC")) != std::string::npos;) text.replace(at, 3, RIMRIDER_SOURCE_DIR);
    return text;
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(CommandLineTest, RefusesBadRunsBeforeTheyStart) {
  Write("file.txt", "not a folder");
  Write("inf.txt", "0.5 tap pad\ninf tap pad\n");
  Write("utf8.txt", "0.5 tap \xff\xfepad\n");
  Write("cut.txt", "rimrider-recording 2\nbuild 0.1.0 - gcc\nlevel 1\nattack Classic\nmovement Classic\ngod 0\n");
  fs::create_directories(dir / "m_Level_2");
  Write("m_Level_2/phase0.json", R"({"Moves": []})");
  Write("m_Level_2/boss_shape.json", R"({"size": 5, "rotation": 45, "numVertex": 2})");
  struct Case {
    const char* args;
    int status;
    const char* message;
    const char* program = "";  // another executable of the build; the game when empty
  };
  for (const Case& c : std::vector<Case>{
           // what to run that is not there
           {"--frobnicate", 2, "rimrider: unknown option '--frobnicate'\nusage: rimrider "},
           {"--headless --frames 1 --scene no_such_scene", 1, "rimrider: unknown scene 'no_such_scene' (known: arena "},
           {"--headless --frames 1 --data-dir DIR/no_such_folder", 1, "rimrider: data folder not found: DIR/no_such_folder"},
           {"--headless --frames 1 --input DIR/no_such_script.txt", 1,
            "rimrider: cannot read input script DIR/no_such_script.txt: no such file"},
           {"level check SRC/tests/data/broken_level", 1,
            "SRC/tests/data/broken_level/phase0.json: line 1, column 72: move 1 (Missiles), key \"MissileCount\": expected a whole number, "
            "found 2.5"},
           {"--frobnicate", 2, "rimrider-leaderboard: unknown option --frobnicate (see --help)", RIMRIDER_LEADERBOARD_BIN},
           // screenshots that could never be written
           {"--headless --frames 0 --screenshot DIR/s.png", 1,
            "rimrider: --screenshot needs a run of at least one frame (--frames 0 draws none)"},
           {"--headless --frames 5 --screenshot DIR/s.png@6", 1, "rimrider: --screenshot frame 6 is past the last frame (5)"},
           {"--headless --frames 2 --screenshot DIR/none/s.png", 1,
            "rimrider: cannot write screenshot DIR/none/s.png: No such file or directory"},
           {"--headless --frames 2 --screenshot DIR/file.txt/s.png", 1,
            "rimrider: cannot write screenshot DIR/file.txt/s.png: Not a directory"},
           {"--headless --frames 2 --screenshot DIR", 1, "rimrider: cannot write screenshot DIR: Is a directory"},
           // several screenshots are several frames, one file each
           {"--headless --frames 2 --screenshot DIR/s.png@1 --screenshot DIR/s.png", 2,
            "rimrider: --screenshot DIR/s.png is given twice; give each frame its own file"},
           {"--headless --frames 5 --screenshot DIR/a.png@2 --screenshot DIR/s.png@6", 1,
            "rimrider: --screenshot frame 6 is past the last frame (5)"},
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
           {"--headless --frames 2 --lang fr", 2, "rimrider: --lang needs one of the game's languages (zh-CN, en), got 'fr'"},
           {"--headless --frames 2 --lang", 2, "rimrider: --lang needs a value"},
           // a script time that would never come
           {"--headless --frames 2 --input DIR/inf.txt", 1,
            "inf.txt:2: a time must be a finite number of seconds from 0, found 'inf'"},
           {"--headless --frames 2 --input DIR", 1, "rimrider: cannot read input script DIR: is a folder, not a file"},
           {"--headless --input DIR/cut.txt", 1, "rimrider: recording DIR/cut.txt: line 7: the recording ends in its header"},
           {"--headless --frames 2 --record DIR/r.txt", 1,
            "rimrider: --record needs a fight to record (--level or --level-dir)"},
           {"--budget 0", 2, "rimrider-verify: --budget takes 0.1..3600 seconds", RIMRIDER_VERIFY_BIN},
           {"--once", 2, "rimrider-verify: --postgres URL is needed (the service's job queue)", RIMRIDER_VERIFY_BIN},
           // designer mode starts only from a folder whose every file checks, named within it
           {"--headless --frames 2 --level-dir DIR/m_Level_2 --watch", 1,
            "rimrider: boss_shape.json: line 1, column 29: key \"numVertex\": expected the polygon's corner count, 3 to 360"},
           // a file's bytes that are not UTF-8 are escaped, never printed raw
           {"--headless --frames 2 --input DIR/utf8.txt", 1,
            "rimrider: DIR/utf8.txt:1: unknown control '\\xff\\xfepad' (pointer, key or pad)"},
       }) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    Outcome r = Rimrider(c.args, c.program);
    const std::string message = Expand(c.message);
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
           {"level check SRC/assets/levels/m_Level_What", "Phase 1 loaded with 12 attacks"},
           {"level check SRC/tests/data/every_move", "Phase 0 loaded with 40 attacks"},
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

TEST_F(CommandLineTest, VersionNamesTheProjectVersionAndTheCommit) {
  Outcome r = Rimrider("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "rimrider " + Version::Text() + "\n");
  // "0.1.0 (git 0123456789)" in a checkout, "0.1.0" outside one.
  EXPECT_TRUE(std::regex_match(Version::Text(), std::regex(R"([0-9]+\.[0-9]+\.[0-9]+( \(git [0-9a-f]{10}\))?)")))
      << Version::Text();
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
  // Nothing asked for: the intro (its clip missing or not) and the logo roll lead to the menu
  // well within the 600 frames.
  EXPECT_NE(r.output.find("rimrider: ran 600 frames of scene m_Menu"), std::string::npos) << r.output;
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

// The game ends itself when the player refuses the privacy policy: page 1's "Next", then page
// 2's "Cancel", clicked on a first launch; the policy stays unseen in the save.
TEST_F(CommandLineTest, CancellingThePrivacyDialogQuitsTheGame) {
  // A press skips the intro clip, another the logo roll; then "Next" and "Cancel".
  std::ofstream(dir / "cancel.txt") << "0.5 tap pointer 640 700\n1 tap pointer 640 700\n3 tap pointer 640 490\n"
                                       "4 tap pointer 874 490\n";
  Outcome r = Rimrider("--data-dir DIR --input DIR/cancel.txt --screenshot DIR/quit.png");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("rimrider: the game quit with exit status 0\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("of scene m_Menu"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "quit.png")) << "the last frame, at the quit";
  r = Rimrider("save dump DIR/gamedata.save");
  EXPECT_NE(r.output.find("\"_hasSeenPrivacyPolicy\":false"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace rr
