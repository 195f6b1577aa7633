// "rimrider level check DIR": phase order, per-phase lines, located failures, exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Commands.h"
#include "fight/LevelFolder.h"
#include "fight/LevelLookup.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// What one run of the command leaves behind: its exit status, and its two streams kept apart so
// that a test can tell phase lines from error messages.
struct Output {
  int status;
  std::string out, err;
};

// Runs the command inside the test process by pointing cout and cerr at local buffers. The old
// buffers must be put back before the function returns, because the local streams are destroyed
// there and the global ones would be left writing to freed memory.
Output Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  auto* o = std::cout.rdbuf(out.rdbuf());
  auto* e = std::cerr.rdbuf(err.rdbuf());
  int status = app::LevelCommand(args);
  std::cout.rdbuf(o);
  std::cerr.rdbuf(e);
  return {status, out.str(), err.str()};
}

class LevelFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder. A leftover folder of the same name is removed first, since a stray file would change
    // the result.
    dir = fs::temp_directory_path() / ("rimrider_level_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. An existing file is replaced.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  fs::path dir;
};

TEST_F(LevelFolderTest, ChecksEveryPhaseInNumericOrder) {
  Write("phase0.json", R"({"Moves": [{"Tick": 0, "Type": "Win"}]})");
  Write("phase10.json", R"({"moves": []})");
  for (int i = 1; i < 10; ++i) Write("phase" + std::to_string(i) + ".json", R"({"Moves": [{"Tick": 0, "Type": "Win"}, {"Tick": 1, "Type": "Win"}]})");
  Write("notes.txt", "ignored");
  Output r = Check({"check", dir.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string expected = "Phase 0 loaded with 1 attack\n";
  for (int i = 1; i < 10; ++i) expected += "Phase " + std::to_string(i) + " loaded with 2 attacks\n";
  expected += "Phase 10 loaded with 0 attacks\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "warning: " + (dir / "boss_shape.json").string() + ": not found; the boss has the built-in square\n");
}

TEST_F(LevelFolderTest, ReportsEveryBrokenPhaseWithItsLocation) {
  Write("phase0.json", R"({"Moves": [{"Tick": 0, "Type": "Win"}, {"Tick": 1, "Type": "DoomLine", "Speed": 1}]})");
  Write("phase1.json", R"({"Moves": [{"Tick": 0, "Type": "Win"}]})");
  Write("phase2.json", R"({"Moves": [{"Tick": 0, "Type": "shapeDoom"}]})");
  Output r = Check({"check", dir.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Phase 1 loaded with 1 attack\n");
  EXPECT_NE(r.err.find((dir / "phase0.json").string() + ": line 1, column 40: move 1 (DoomLine), key \"ActiveTime\": required number is missing"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find((dir / "phase2.json").string() + ": line 1, column 24: move 0, key \"Type\": Missing reference in MoveConverter"),
            std::string::npos) << r.err;
}

TEST_F(LevelFolderTest, FolderProblems) {
  // SetUp has made the folder but nothing is in it yet, which is a different error from a folder
  // that does not exist, checked further down.
  EXPECT_EQ(Check({"check", dir.string()}).err, dir.string() + ": No json files found\n");
  Write("phase0.json", R"({"Moves": []})");
  Write("phase2.json", R"({"Moves": []})");
  Output gap = Check({"check", dir.string()});
  EXPECT_EQ(gap.status, 1);
  EXPECT_NE(gap.err.find("phase1.json: missing"), std::string::npos) << gap.err;
  // Closing the gap leaves the capital letter in Phase3.json as the only problem in the folder.
  Write("phase1.json", R"({"Moves": []})");
  Write("Phase3.json", R"({"Moves": []})");
  EXPECT_NE(Check({"check", dir.string()}).err.find("Phase3.json: phase files are named"), std::string::npos);
  fs::remove(dir / "Phase3.json");
  EXPECT_EQ(FindPhaseFiles(dir.string()).size(), 3u);
  Output missing = Check({"check", (dir / "nope").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, (dir / "nope").string() + ": not a level folder\n");
  // Status 2 stands for a wrong call, such as a missing folder argument or an unknown verb, while
  // 1 means that the check ran and found a problem.
  EXPECT_EQ(Check({"check"}).status, 2);
  EXPECT_EQ(Check({"verify", dir.string()}).status, 2);
}

TEST_F(LevelFolderTest, OnlyExactPhaseNamesArePhaseFilesAndNotesNeverBreakALevel) {
  Write("phase0.json", R"({"Moves": []})");
  // Each name comes close to a phase file but is not "phase", a number and ".json". Their content
  // is not JSON, so opening any of them would fail the check.
  for (const char* notes : {"phase_notes.json", "phases.json", "phase0.json.bak", "phase1-draft.json", "phase.json", "notes.json"})
    Write(notes, "designer's notes, not JSON at all");
  Output r = Check({"check", dir.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Phase 0 loaded with 0 attacks\n");
  EXPECT_EQ(FindPhaseFiles(dir.string()), std::vector<std::string>{(dir / "phase0.json").string()});
  // A phase file misnamed by case or a leading zero is still caught.
  for (const char* misnamed : {"Phase1.json", "phase01.json", "PHASE1.JSON"}) {
    Write(misnamed, R"({"Moves": []})");
    std::string error;
    // One misnamed file empties the whole result, although phase0.json is fine, and the reason
    // comes back through the second argument.
    EXPECT_TRUE(FindPhaseFiles(dir.string(), &error).empty()) << misnamed;
    EXPECT_EQ(error, (dir / misnamed).string() + ": phase files are named phase0.json, phase1.json, ...");
    // Removed in each pass so that the next name is judged alone.
    fs::remove(dir / misnamed);
  }
}

TEST_F(LevelFolderTest, EveryFileAndEveryProblemIsReportedInOneRun) {
  Write("phase0.json", R"({"Moves": [{"Tick": 0, "Type": "Win"}]})");
  fs::create_directory(dir / "phase1.json");
  Write("phase2.json", R"({"Moves": [], "Moves": []})");
  Write("phase3.json", R"({"Moves": [)");
  Write("phase6.json", R"({"Moves": []})");
  Write("Phase7.json", R"({"Moves": []})");
  Output r = Check({"check", dir.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Phase 0 loaded with 1 attack\nPhase 6 loaded with 0 attacks\n");
  const std::string d = dir.string();
  EXPECT_EQ(r.err, d + "/Phase7.json: phase files are named phase0.json, phase1.json, ...\n" +
                       d + "/phase4.json to phase5.json: missing (phases are numbered from 0 without gaps)\n" +
                       d + "/phase1.json: is a folder, not a file\n" +
                       d + "/phase2.json: line 1, column 15: the key \"Moves\" is written twice in one object\n" +
                       d + "/phase3.json: line 1, column 12: not valid JSON: syntax error while parsing value - "
                           "unexpected end of input; expected '[', '{', or a literal\n" +
                       "warning: " + d + "/boss_shape.json: not found; the boss has the built-in square\n");
}

// The boss's outline and the fight settings are read the way the fight reads them: a file that
// is not JSON or a value the fight would not use fails the check, with the file, line and column;
// a key the fight skips is a warning that leaves the status alone.
TEST_F(LevelFolderTest, TheBossShapeAndTheFightSettingsAreCheckedToo) {
  Write("phase0.json", R"({"Moves": [{"Tick": 0, "Type": "Win"}]})");
  Write("phase1.json", R"({"Moves": []})");
  const std::string d = dir.string();
  struct Case {
    const char* shape;
    const char* fight;
    int status;
    std::string err;
  };
  const std::string shape = R"({"size": 5, "rotation": 45, "numVertex": 4})";
  for (const Case& c : std::vector<Case>{
           {shape.c_str(), R"({"bossHp": 300, "phaseHpValues": [50]})", 0, ""},
           {"{\"size\": 5,\n \"rotation\": 45 \"numVertex\": 4}", R"({"bossHp": 300})", 1,
            d + "/boss_shape.json: line 2, column 27: not valid JSON: syntax error while parsing object - unexpected "
                "string literal; expected '}'\n"},
           {R"({"size": 5, "rotation": 45, "numVertex": 2, "rotaton": 3})", "{}", 1,
            "warning: " + d + "/boss_shape.json: line 1, column 45: key \"rotaton\" is not a boss shape key; skipped\n" +
                d + "/boss_shape.json: line 1, column 29: key \"numVertex\": expected the polygon's corner count, 3 to 360\n"},
           {shape.c_str(), "{\"bossHp\": 300,\n  \"bossHp\": 2}", 1,
            d + "/fight.json: line 2, column 3: the key \"bossHp\" is written twice in one object\n"},
           {shape.c_str(), "{\"bossHp\": -3,\n  \"camZoom\": 2}", 1,
            "warning: " + d + "/fight.json: line 2, column 3: key \"camZoom\" is not a fight setting; skipped\n" + d +
                "/fight.json: line 1, column 2: key \"bossHp\": -3 is not a whole number of hit points from 1 to "
                "1000000\n"},
           {shape.c_str(), R"({"phaseHpValues": [60, 30]})", 1,
            d + "/fight.json: line 1, column 2: key \"phaseHpValues\": 2 phase thresholds for 2 phase files; a phase "
                "change past the last file has no moves\n"},
       }) {
    SCOPED_TRACE(std::string(c.shape) + " / " + c.fight);
    Write("boss_shape.json", c.shape);
    Write("fight.json", c.fight);
    Output r = Check({"check", d});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "Phase 0 loaded with 1 attack\nPhase 1 loaded with 0 attacks\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.err.find("json.exception"), std::string::npos);
  }
}

TEST(LevelCheck, HelpPrintsTheUsage) {
  Output r = Check({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: rimrider level check DIR\n", 0), 0u) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(LevelCheck, EveryLevelOfTheTableHasAFolderThatLoads) {
  std::string error;
  auto table = LevelLookup::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/" + std::string(LevelLookup::TABLE_ASSET), &error);
  ASSERT_TRUE(table) << error;
  // An empty table would let the loop below pass without checking a single level.
  ASSERT_FALSE(table->levelDict.empty());
  for (const LevelInfo& level : table->levelDict) {
    // The scene name doubles as the name of the level's folder, so a table entry without a
    // matching folder fails here as well.
    Output r = Check({"check", std::string(RIMRIDER_SOURCE_DIR) + "/assets/levels/" + level.sceneName});
    EXPECT_EQ(r.status, 0) << level.sceneName << ": " << r.err;
  }
}

}  // namespace
}  // namespace rr
