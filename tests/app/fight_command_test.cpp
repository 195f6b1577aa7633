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
    return Run(std::move(args), "--headless --data-dir '" + (dir / "data").string() + "' ", dir / "stdout.txt");
  }
  // A level folder DIR/<name> with these phases (JSON arrays of moves).
  void Level(const std::string& name, const std::vector<std::string>& phases,
             const std::string& fight = R"({"bossHp": 100})") {
    fs::create_directories(dir / name);
    for (size_t i = 0; i < phases.size(); ++i)
      std::ofstream(dir / name / ("phase" + std::to_string(i) + ".json")) << "{\"Moves\": " << phases[i] << "}";
    std::ofstream(dir / name / "boss_shape.json") << R"({"size": 5, "rotation": 45, "numVertex": 4})";
    std::ofstream(dir / name / "fight.json") << fight;
  }
  // A level of 40 comets at the ship, lost at 6.7667 s of fight clock (the revive screen is up at
  // 12.75 s of real time), and a level won by its script at 1 s.
  void LostAndWonLevels() {
    std::string comets = "[";
    for (int i = 1; i <= 40; ++i)
      comets += std::string(i > 1 ? "," : "") + R"({"Tick": )" + std::to_string(i * 0.5) +
                R"(, "Type": "Comet", "StartX": )" + (i % 2 ? "-9" : "9") +
                R"(, "StartY": 6, "EndX": 0, "EndY": 0, "EndOnPlayer": true, "Size": 1, "TravelSpeed": 12, "Acceleration": 2})";
    Level("m_Level_2", {comets + "]"}, R"({"bossHp": 2000})");
    Level("m_Level_1", {R"([{"Tick": 1, "Type": "Win"}])"}, R"({"bossHp": 100000})");
  }
  // The lines of the last run's stdout that report a fight's result.
  std::vector<std::string> Results() {
    std::vector<std::string> out;
    std::ifstream in(dir / "stdout.txt");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("level ", 0) == 0) out.push_back(line);
    return out;
  }
  void Script(const std::string& text) { std::ofstream(dir / "input.txt") << text; }
};

// Where the result screens' buttons are on the 1280 × 720 screen, for the scripts' clicks.
constexpr const char* kReviveButton = "640 420";
constexpr const char* kReviveYes = "523 455";  // the dialog's "Yes"
constexpr const char* kSkipButton = "640 520";
constexpr const char* kLossRestartButton = "516 550";
constexpr const char* kWinNextButton = "764 610";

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

// A scripted headless fight plays on 5 s past its script's last event, so its clicks on the
// result screens count; every result is printed, in order, and the run's last line is the last.
TEST_F(FightCommandTest, AnInputScriptPlaysTheResultScreens) {
  LostAndWonLevels();
  auto tap = [](double at, const char* where) { return std::to_string(at) + " tap pointer " + where + "\n"; };
  struct Case {
    const char* name;
    std::string args;
    std::string script;
    std::vector<std::string> results;  // regular expressions, one per line, in order
    long ran = 0;                      // the frames the run lasts; 0: not checked
  };
  for (const Case& c : std::vector<Case>{
           // no script: the run stops at the revive screen, as before
           {"lost", "--level-dir DIR/m_Level_2", "", {R"(level 2: lost at 6\.7667 s)"}},
           // skip the revive: the loss screen, where the run ends
           {"skip", "--level-dir DIR/m_Level_2 --input DIR/input.txt --screenshot DIR/loss.png", tap(14, kSkipButton),
            {R"(level 2: lost at 6\.7667 s)"}},
           // skip, then restart: the second fight is lost too, on its own clock
           {"restart", "--level-dir DIR/m_Level_2 --input DIR/input.txt", tap(14, kSkipButton) + tap(17, kLossRestartButton),
            {R"(level 2: lost at 6\.7667 s)", R"(level 2: lost at 6\.[0-9]+ s)"}},
           // the win screen's "Next" goes through the loading scene to level 2 of the table
           {"next", "--level-dir DIR/m_Level_1 --input DIR/input.txt --frames 1500", tap(8, kWinNextButton),
            {R"(level 1: won in 1\.0[0-9]* s)", "level 2: undecided after 1500 frames"}},
           // --frames still caps the run
           {"capped", "--level-dir DIR/m_Level_2 --input DIR/input.txt --frames 900", tap(30, kSkipButton),
            {R"(level 2: lost at 6\.7667 s)"}, 900},
       }) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    Script(c.script);
    Outcome r = Rimrider(c.args);
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<std::string> results = Results();
    ASSERT_EQ(results.size(), c.results.size()) << r.output;
    for (size_t i = 0; i < results.size(); ++i)
      EXPECT_TRUE(std::regex_match(results[i], std::regex(c.results[i]))) << results[i];
    EXPECT_EQ(r.lastLine, results.back());
    if (c.ran) {
      std::ifstream out(dir / "stdout.txt");
      std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("rimrider: ran " + std::to_string(c.ran) + " frames"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "loss.png")) << "a last-frame screenshot of a scripted fight is written";
}

// The revive video is granted on the desktop: the fight goes on from where the ship died and its
// second death (no second revive) is a second result.
TEST_F(FightCommandTest, AnInputScriptRevivesTheShip) {
  LostAndWonLevels();
  Script("14 tap pointer " + std::string(kReviveButton) + "\n15 tap pointer " + kReviveYes + "\n");
  Outcome r = Rimrider("--level-dir DIR/m_Level_2 --input DIR/input.txt");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<std::string> results = Results();
  ASSERT_EQ(results.size(), 2u) << r.output;
  EXPECT_EQ(results[0], "level 2: lost at 6.7667 s");
  EXPECT_TRUE(std::regex_match(results[1], std::regex(R"(level 2: lost at [0-9.]+ s)"))) << results[1];
  EXPECT_NE(results[1], results[0]) << "the clock went on after the revive";
}

// Each --screenshot is its own frame; a headless fight that is over runs on to the latest one
// rather than ending without it.
TEST_F(FightCommandTest, EveryScreenshotOfAFightIsWritten) {
  LostAndWonLevels();
  Outcome r = Rimrider("--level-dir DIR/m_Level_1 --screenshot DIR/early.png@30 --screenshot DIR/late.png@900");
  EXPECT_EQ(r.status, 0) << r.output;
  std::ifstream out(dir / "stdout.txt");
  std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("rimrider: wrote screenshot " + (dir / "early.png").string() + " (frame 30)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("rimrider: wrote screenshot " + (dir / "late.png").string() + " (frame 900)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("rimrider: ran 900 frames"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_match(r.lastLine, std::regex(R"(level 1: won in 1\.0[0-9]* s)"))) << r.lastLine;
  EXPECT_TRUE(fs::is_regular_file(dir / "early.png"));
  EXPECT_TRUE(fs::is_regular_file(dir / "late.png"));
}

// A phase file's bytes that are not UTF-8 reach the log escaped: the log stays readable text.
TEST_F(FightCommandTest, TheLogEscapesAFilesBytes) {
  Level("m_Level_2", {"[{\"Tick\": 0, \"Type\": \"Win\xff\"}]"});
  Outcome r = Rimrider("--level-dir DIR/m_Level_2 --frames 2 --log DIR/log.txt");
  EXPECT_EQ(r.status, 0) << r.output;
  std::ifstream log(dir / "log.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[error] " + (dir / "m_Level_2/phase0.json").string() +
                      ": line 1, column 36: not valid JSON: syntax error while parsing value - invalid string: "
                      "ill-formed UTF-8 byte; last read: '\"Win\\xff'"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\xff'), std::string::npos);
}

}  // namespace
}  // namespace rr
