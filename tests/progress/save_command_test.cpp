// The save inspector: "rimrider save dump FILE" prints the record as JSON in field order, and
// "rimrider save write JSON OUT" builds a save from such JSON, refusing bad JSON by field name
// without writing anything.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "platform/base/Files.h"
#include "progress/SaveFile.h"
#include "progress/SaveJson.h"
#include "progress/SaveTestKit.h"

namespace rr {
namespace {

// Runs the save command inside the test process and checks its exit status, its two output streams
// and the files it leaves. RunSave redirects std::cout and std::cerr for one call and returns what
// was written. Inputs are put into the fixture's temporary folder by File, and records are
// compared by reading the result back through SaveFile. Status 0 is success, 1 is a refused input
// or file, and 2 is a dump called without its file argument.
struct Output {
  int status;
  std::string out, err;
};

Output RunSave(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  auto* o = std::cout.rdbuf(out.rdbuf());
  auto* e = std::cerr.rdbuf(err.rdbuf());
  int status = app::SaveCommand(args);
  // The old buffers must be back before the function returns: out and err are local, and the
  // global streams would otherwise keep pointing at destroyed buffers.
  std::cout.rdbuf(o);
  std::cerr.rdbuf(e);
  return {status, out.str(), err.str()};
}

class SaveCommandTest : public test::TempDataDir {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    // Binary mode keeps the bytes as given, without newline translation. The stream is a
    // temporary, so it is flushed and closed at the end of the statement, before the command opens
    // the path.
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(SaveCommandTest, DumpPrintsFieldsInOrderAndMapsByKeyName) {
  PlayerData d;
  d.LoadDefaultSettings();
  d.UsedAttack(PlayerAttackType::Juggle);
  d.SetLevelTime(3, 42.5f);
  d.SetLevelTime(1, 0.0f);
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), d));
  Output o = RunSave({"dump", SavePath()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.rfind("{\"_dmgDoneTotal\":0,\"_dmgTakenTotal\":0,\"_lastLevelAttemptedIndex\":1,", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("\"musicVolume\":0.8,\"sfxVolume\":1.0,\"language\":\"zh-CN\""), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"Reload\":0,\"Juggle\":1,\"Unimplemented\":0}"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"_levelTime\":{\"3\":42.5,\"1\":0.0},\"_levelDeaths\":{},\"paletteId\":5,\"backgroundNoise\":true}"),
            std::string::npos)
      << o.out;
}

TEST_F(SaveCommandTest, WriteAppliesTheSaveRulesAndRoundTripsThroughDump) {
  PlayerData busy = test::BusyRecord();
  busy._dmgTakenTotal = 9;
  busy.MAX_RENT = 2;
  std::string json = SaveJson::ToJson(busy);
  Output o = RunSave({"write", File("in.json", json), SavePath()});
  ASSERT_EQ(o.status, 0) << o.err;
  PlayerData read = SaveFile::ReadFile(SavePath());
  // The write command applies the save rules to these two fields: the 9 becomes 0 and the 2
  // becomes 5. The expected record is then changed in the same two places, so the full comparison
  // shows that nothing else moved.
  EXPECT_EQ(read._dmgTakenTotal, 0);
  EXPECT_EQ(read.MAX_RENT, 5);
  busy._dmgTakenTotal = 0;
  busy.MAX_RENT = 5;
  EXPECT_EQ(read, busy);
}

TEST_F(SaveCommandTest, BadJsonNamesTheFieldAndWritesNothing) {
  // Repeated keys are caught in two ways. The same text twice is reported by line and column;
  // different texts for one key, such as "Dash" and "1" or "7" and "07", are reported by field.
  // Columns count from 1: the unfinished paletteId text has 14 characters, so its error is at
  // column 15. The number limits are tried from just outside: 3000000000 exceeds 2147483647, and
  // 1e39 exceeds the largest float, about 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"paletteId": "five"})", "field \"paletteId\": expected an integer"},
      {R"({"paletteID": 5})", "field \"paletteID\": unknown field"},
      {R"({"AutoSave": 1})", "field \"AutoSave\": expected true or false"},
      {R"({"musicVolume": "loud"})", "field \"musicVolume\": expected a number"},
      {R"({"language": 3})", "field \"language\": expected a string"},
      {R"({"unlockedMovements": {"Warp": true}})", "field \"unlockedMovements\": unknown key \"Warp\""},
      {R"({"_levelTime": {"one": 1.0}})", "field \"_levelTime\": unknown key \"one\""},
      {R"({"_levelDeaths": {"1": 2.5}})", "field \"_levelDeaths.1\": expected an integer"},
      {R"({"_rentCount": 3000000000})", "field \"_rentCount\": out of the 32-bit integer range"},
      {R"([1, 2])", "expected one JSON object"},
      {R"({"paletteId": )", "bad.json: line 1, column 15: not valid JSON: syntax error while parsing value - unexpected end of input"},
      {"{\"_dmgDoneTotal\": \"x\",\n \"_dmgDoneTotal\": 2}", "bad.json: line 2, column 2: the key \"_dmgDoneTotal\" is written twice"},
      {R"({"_levelTime": {"3": 1, "3": 2}})", "bad.json: line 1, column 25: the key \"3\" is written twice"},
      {R"({"unlockedMovements": {"Dash": true, "1": false}})", "field \"unlockedMovements\": the key \"1\" appears twice"},
      {R"({"_levelDeaths": {"7": 1, "07": 2}})", "field \"_levelDeaths\": the key \"07\" appears twice"},
      {R"({"musicVolume": 1e39})", "field \"musicVolume\": the value 1e+39 does not fit a 32-bit float"},
      {R"({"_levelTime": {"2": -3.5e38}})", "field \"_levelTime.2\": the value -3.5e+38 does not fit a 32-bit float"},
      {R"({"sfxVolume": "Inf"})", "field \"sfxVolume\": expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")"},
      {R"({"sfxVolume": null})", "field \"sfxVolume\": expected a number"},
  };
  for (auto [json, message] : cases) {
    Output o = RunSave({"write", File("bad.json", json), SavePath()});
    EXPECT_EQ(o.status, 1) << json;
    EXPECT_NE(o.err.find(message), std::string::npos) << json << " -> " << o.err;
    // Checked after every row, so a refusal that still left a file behind is pinned to the input
    // that caused it.
    EXPECT_FALSE(Files::Exists(SavePath())) << json;
  }
}

TEST_F(SaveCommandTest, BrokenJsonIsQuotedShortWithoutLibraryInternals) {
  // The string is never closed, so parsing fails only after five million characters. A message
  // that quoted all the text read so far would be just as long.
  std::string huge = "{\"language\": \"" + std::string(5000000, 'x');
  Output o = RunSave({"write", File("huge.json", huge), SavePath()});
  EXPECT_EQ(o.status, 1);
  EXPECT_LT(o.err.size(), 400u) << o.err.substr(0, 400);
  EXPECT_EQ(o.err.find("json.exception"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("huge.json: line 1, column "), std::string::npos) << o.err;
  // A long unknown name is cut short too.
  o = RunSave({"write", File("long.json", "{\"" + std::string(1000, 'k') + "\": 1}"), SavePath()});
  // The whole message is compared: of the 1000 letters 80 remain, followed by an ellipsis
  // character.
  EXPECT_EQ(o.err, (dir / "long.json").string() + ": field \"" + std::string(80, 'k') + "\u2026\": unknown field\n");
}

TEST_F(SaveCommandTest, NonFiniteAndExtremeFloatsRoundTripExactly) {
  PlayerData d = test::BusyRecord();
  // JSON has no number for infinity or NaN, so these three must travel as the strings checked
  // below.
  d.musicVolume = std::numeric_limits<float>::infinity();
  d.sfxVolume = -std::numeric_limits<float>::infinity();
  d._timePlayed = std::numeric_limits<float>::quiet_NaN();
  // 7.038531e-26f is the float whose shortest text, read as a double, rounds to its neighbour.
  const float values[] = {FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(), -0.0f,
                          0.1f,    1.0f / 3.0f, 16777217.0f, 7.038531e-26f, -7.038531e-26f};
  for (int i = 0; i < 10; ++i) d._levelTime.Set(100 + i, values[i]);
  // Spread over every exponent: floats that need all nine digits.
  for (uint32_t bits = 0x00012345; bits < 0x7f800000; bits += 0x00a1b2c3) {
    float f;
    // Copies the bit pattern into a float without converting its value. The loop stops below
    // 0x7f800000, the pattern of infinity, so these floats are all finite and positive, and the
    // pattern also fits the int32 key.
    std::memcpy(&f, &bits, sizeof f);
    d._levelTime.Set(static_cast<int32_t>(bits), f);
  }
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), d));
  Output dump = RunSave({"dump", SavePath()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"musicVolume\":\"Infinity\",\"sfxVolume\":\"-Infinity\""), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("\"_timePlayed\":\"NaN\""), std::string::npos) << dump.out;
  EXPECT_EQ(dump.out.find("null"), std::string::npos);

  std::string out = (dir / "again.save").string();
  Output write = RunSave({"write", File("dump.json", dump.out), out});
  ASSERT_EQ(write.status, 0) << write.err;
  PlayerData read = SaveFile::ReadFile(out);
  EXPECT_TRUE(std::isnan(read._timePlayed));
  read._timePlayed = d._timePlayed = 0;  // NaN equals nothing, itself included
  // The write command sets the damage taken to 0, so the field is copied over before the records
  // are compared.
  read._dmgTakenTotal = d._dmgTakenTotal;
  EXPECT_EQ(read, d);
  // Equality treats -0.0 and 0.0 as the same, so the sign needs its own check. Key 104 is 100 plus
  // index 4, the -0.0f in the list.
  EXPECT_TRUE(std::signbit(*read._levelTime.Find(104)));
  EXPECT_EQ(RunSave({"dump", out}).out, dump.out) << "a second round trip changes nothing";
}

TEST_F(SaveCommandTest, WriteRefusesToReplaceALinkAndDumpNamesWhatIsNotAFile) {
  std::string target = File("target", "precious");
  std::filesystem::create_symlink(target, dir / "link.save");
  // An empty object is valid input, so the refusal can only come from the link at the output path.
  Output o = RunSave({"write", File("in.json", "{}"), (dir / "link.save").string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, (dir / "link.save").string() + ": is a symbolic link, not a regular file; not replacing it\n");
  EXPECT_EQ(*Files::ReadText(target), "precious");

  std::filesystem::create_directory(dir / "folder");
  // /dev/zero never ends, so the kind of file has to be checked before reading; a read to the end
  // would not return.
  for (const std::string& input : {(dir / "folder").string(), std::string("/dev/zero")}) {
    Output dump = RunSave({"dump", input});
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err.rfind(input + ": is a ", 0), 0u) << dump.err;
    Output write = RunSave({"write", input, SavePath()});
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err.rfind(input + ": is a ", 0), 0u) << write.err;
  }
}

TEST_F(SaveCommandTest, HelpPrintsTheUsage) {
  Output o = RunSave({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("usage: rimrider save dump FILE\n", 0), 0u) << o.out;
  EXPECT_EQ(o.err, "");
}

TEST_F(SaveCommandTest, DumpOfTextThatIsNotUtf8) {
  PlayerData d;
  d.LoadDefaultSettings();
  d.language = "z\xff\xfe";
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), d));
  Output o = RunSave({"dump", SavePath()});
  ASSERT_EQ(o.status, 0) << o.err;
  // The bytes ff and fe cannot occur in UTF-8. Each becomes one replacement character, ef bf bd,
  // and the dump still succeeds.
  EXPECT_NE(o.out.find("\"language\":\"z\xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << o.out;
}

TEST_F(SaveCommandTest, DumpOfABrokenFileFails) {
  Output o = RunSave({"dump", File("broken.save", "\x00\x01")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("malformed"), std::string::npos) << o.err;
  // A missing argument is a usage error with status 2; a named file that does not exist gives 1.
  EXPECT_EQ(RunSave({"dump"}).status, 2);
  EXPECT_EQ(RunSave({"dump", (dir / "missing.save").string()}).status, 1);
}

}  // namespace
}  // namespace rr
