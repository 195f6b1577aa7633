// Fights on the command line, run as a user would: --level and --level-dir on folders the tests
// write, the result as the last line, and the refusals of levels that cannot be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/RimriderRunKit.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Outcome = test::RunOutcome;

// Fixture for whole fights run through the executable. Stdout goes to a file and stderr alone into
// `output`, so a test reads the fight's result from `lastLine` and refusals from `output`.
class FightCommandTest : public test::RimriderRun {
 protected:
  FightCommandTest() : RimriderRun("rimrider_fightcli_") {}
  void SetUp() override {
    // The base set-up comes first: it picks `dir` and empties it, which would wipe a data folder
    // made earlier.
    RimriderRun::SetUp();
    fs::create_directories(dir / "data");
  }

  // Runs the game headless with `args` ("DIR" stands for the test's folder), its data in DIR/data.
  Outcome Rimrider(std::string args) {
    // The data folder is passed in the leading words, where "DIR" is not replaced, so its path is
    // written out in full.
    return Run(std::move(args), "--headless --data-dir '" + (dir / "data").string() + "' ", dir / "stdout.txt");
  }
  // A level folder DIR/<name> with these phases (JSON arrays of moves).
  void Level(const std::string& name, const std::vector<std::string>& phases,
             const std::string& fight = R"({"bossHp": 100})") {
    fs::create_directories(dir / name);
    // The index gives the file name and the array is wrapped in an object: phases[0] becomes
    // phase0.json holding {"Moves": [...]}.
    for (size_t i = 0; i < phases.size(); ++i)
      std::ofstream(dir / name / ("phase" + std::to_string(i) + ".json")) << "{\"Moves\": " << phases[i] << "}";
    std::ofstream(dir / name / "boss_shape.json") << R"({"size": 5, "rotation": 45, "numVertex": 4})";
    std::ofstream(dir / name / "fight.json") << fight;
  }
};

TEST_F(FightCommandTest, LevelsThatCannotBePlayedAreRefused) {
  fs::create_directories(dir / "empty");
  // The moves are playable; what the folder lacks is a number in its name, and no --level supplies
  // one.
  Level("mystery", {R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])"});
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  // Status 1 goes with a level that cannot be found or identified, status 2 with options that are
  // malformed or do not go together.
  for (const Case& c : std::vector<Case>{
           {"--level 99", 1, "rimrider: --level 99: no such level in the level table"},
           {"--level-dir DIR/empty --level 1", 1, "/empty: No json files found"},
           {"--level-dir DIR/nowhere --level 1", 1, "rimrider: level folder not found: "},
           {"--level-dir DIR/mystery", 1, "cannot tell which level it is"},
           {"--god", 2, "rimrider: --god applies to a fight"},
           {"--level one", 2, "rimrider: --level needs a level number from 0, got 'one'"},
           {"--level 1 --scene arena", 2, "--scene and --level/--level-dir both name what to play"},
       }) {
    Outcome r = Rimrider(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    // "DIR" is not replaced in the expected messages, so they hold only the text before or after
    // the test folder's path.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(FightCommandTest, AFightThatIsNotDecidedSaysSoLast) {
  // With no --level given, the 2 in the result line comes from the folder's name.
  Level("m_Level_2", {R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])"});
  Outcome r = Rimrider("--level-dir DIR/m_Level_2 --frames 30");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.lastLine, "level 2: undecided after 30 frames");
}

TEST_F(FightCommandTest, ABrokenLevelIsFoughtAgainstASilentBoss) {
  // An unknown move type is not a refusal: the run still exits with 0, and the reason is found
  // only in the log.
  Level("m_Level_3", {R"([{"Tick": 1, "Type": "NoSuchMove"}])"});
  Outcome r = Rimrider("--level-dir DIR/m_Level_3 --frames 10 --log DIR/log.txt");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.lastLine, "level 3: undecided after 10 frames");
  std::ifstream log(dir / "log.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("unknown move type NoSuchMove"), std::string::npos) << text;
}

TEST_F(FightCommandTest, ARealLevelIsWonByAGodShip) {
  // No --frames here: the run lasts until the fight is decided, within the time limit that Run
  // sets.
  Outcome r = Rimrider("--level 1 --god");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::regex_match(r.lastLine, std::regex(R"(level 1: won in [0-9.]+ s)"))) << r.lastLine;
}

TEST_F(FightCommandTest, CometsAtTheShipLoseTheFightUnlessTheShipIsAGod) {
  // Forty comets, half a tick apart from 0.5 to 20, aimed at the player from alternating sides: i
  // = 1 gives tick 0.5 and StartX -9, i = 2 gives tick 1 and StartX 9. The closing bracket is
  // added in the call to Level.
  std::string comets = "[";
  for (int i = 1; i <= 40; ++i)
    comets += std::string(i > 1 ? "," : "") + R"({"Tick": )" + std::to_string(i * 0.5) + R"(, "Type": "Comet", "StartX": )" +
              (i % 2 ? "-9" : "9") +
              R"(, "StartY": 6, "EndX": 0, "EndY": 0, "EndOnPlayer": true, "Size": 1, "TravelSpeed": 12, "Acceleration": 2})";
  Level("m_Level_2", {comets + "]"}, R"({"bossHp": 2000})");
  Outcome lost = Rimrider("--level-dir DIR/m_Level_2 --log DIR/log.txt");
  EXPECT_EQ(lost.status, 0) << lost.output;
  EXPECT_TRUE(std::regex_match(lost.lastLine, std::regex(R"(level 2: lost at [0-9.]+ s)"))) << lost.lastLine;
  std::ifstream log(dir / "log.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[info] Time: "), std::string::npos);

  // Same folder and same comets as the lost run, so the opposite result comes down to --god.
  Outcome won = Rimrider("--level-dir DIR/m_Level_2 --god");
  EXPECT_EQ(won.status, 0) << won.output;
  EXPECT_TRUE(std::regex_match(won.lastLine, std::regex(R"(level 2: won in [0-9.]+ s)"))) << won.lastLine;
}

TEST_F(FightCommandTest, ACopyOfARealLevelFolderPlaysWithItsEdits) {
  // The copy keeps the name m_Level_3, which gives the level its number, and every file not
  // overwritten below stays as the real level has it.
  fs::copy(fs::path(RIMRIDER_SOURCE_DIR) / "assets/levels/m_Level_3", dir / "m_Level_3", fs::copy_options::recursive);
  // Every phase file is edited: a phase with a move type not in the game yet stops the whole level.
  std::ofstream(dir / "m_Level_3" / "phase0.json") << R"({"Moves": [{"Tick": 1, "Type": "Win"}]})";
  std::ofstream(dir / "m_Level_3" / "phase1.json") << R"({"Moves": [{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}]})";
  Outcome r = Rimrider("--level-dir DIR/m_Level_3");
  EXPECT_EQ(r.status, 0) << r.output;
  // The "Win" at tick 1 decides the time: 1.0 and 1.0166 match, 1.1 does not.
  EXPECT_TRUE(std::regex_match(r.lastLine, std::regex(R"(level 3: won in 1\.0[0-9]* s)"))) << r.lastLine;
}

TEST_F(FightCommandTest, ACopiedFolderWithAWinMovePlaysToItsWin) {
  // A million health keeps the ship's shots from ending the fight before the "Win" move at tick 3
  // does.
  Level("m_Level_2", {R"([{"Tick": 0, "Type": "BossInitializer", "EnemyScale": 1, "TimeToScale": 0.5},
                         {"Tick": 3, "Type": "Win"}])"},
        R"({"bossHp": 1000000})");
  Outcome r = Rimrider("--level-dir DIR/m_Level_2 --log DIR/log.txt");
  EXPECT_EQ(r.status, 0) << r.output;
  // The clock starts after the 2.5 s intro flight; "Win" fires on the first frame past tick 3.
  EXPECT_TRUE(std::regex_match(r.lastLine, std::regex(R"(level 2: won in 3\.0[0-9]* s)"))) << r.lastLine;
  std::ifstream log(dir / "log.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[info] boss initializer"), std::string::npos);
  // The logged time has to agree with the result line, both starting with 3.0.
  EXPECT_NE(text.find("[info] Time: 3.0"), std::string::npos) << text;
}

}  // namespace
}  // namespace rr
