// The save inspector: "rimrider save dump FILE" prints the record as JSON in field order, and
// "rimrider save write JSON OUT" builds a save from such JSON, refusing bad JSON by field name
// without writing anything.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "platform/base/Files.h"
#include "progress/SaveFile.h"
#include "progress/SaveJson.h"
#include "progress/SaveTestKit.h"

namespace rr {
namespace {

struct Output {
  int status;
  std::string out, err;
};

Output RunSave(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  auto* o = std::cout.rdbuf(out.rdbuf());
  auto* e = std::cerr.rdbuf(err.rdbuf());
  int status = app::SaveCommand(args);
  std::cout.rdbuf(o);
  std::cerr.rdbuf(e);
  return {status, out.str(), err.str()};
}

class SaveCommandTest : public test::TempDataDir {
 protected:
  std::string File(const std::string& name, const std::string& text) {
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
  EXPECT_NE(o.out.find("\"Reload\":0,\"Unimplemented\":0,\"Juggle\":1}"), std::string::npos) << o.out;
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
  EXPECT_EQ(read._dmgTakenTotal, 0);
  EXPECT_EQ(read.MAX_RENT, 5);
  busy._dmgTakenTotal = 0;
  busy.MAX_RENT = 5;
  EXPECT_EQ(read, busy);
}

TEST_F(SaveCommandTest, BadJsonNamesTheFieldAndWritesNothing) {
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
      {R"({"paletteId": )", "not valid JSON"},
  };
  for (auto [json, message] : cases) {
    Output o = RunSave({"write", File("bad.json", json), SavePath()});
    EXPECT_EQ(o.status, 1) << json;
    EXPECT_NE(o.err.find(message), std::string::npos) << json << " -> " << o.err;
    EXPECT_FALSE(Files::Exists(SavePath())) << json;
  }
}

TEST_F(SaveCommandTest, DumpOfTextThatIsNotUtf8) {
  PlayerData d;
  d.LoadDefaultSettings();
  d.language = "z\xff\xfe";
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), d));
  Output o = RunSave({"dump", SavePath()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"language\":\"z\xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << o.out;
}

TEST_F(SaveCommandTest, DumpOfABrokenFileFails) {
  Output o = RunSave({"dump", File("broken.save", "\x00\x01")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("malformed"), std::string::npos) << o.err;
  EXPECT_EQ(RunSave({"dump"}).status, 2);
  EXPECT_EQ(RunSave({"dump", (dir / "missing.save").string()}).status, 1);
}

}  // namespace
}  // namespace rr
