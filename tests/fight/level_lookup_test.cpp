// The level table: scene lookup, ranks at their thresholds, loading and checking the file.
#include <gtest/gtest.h>

#include "fight/LevelLookup.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

// Checks the table that maps a level id to its scene and rank thresholds, first with rows built in
// code and then with rows parsed from text. Parse returns either a table or nothing plus an error
// text, and a table in hand answers GetScene and GetRank by id. This sample holds id 1 twice on
// purpose: lookups must use the earlier row, and the thresholds 30, 45, 60, 90 serve the rank
// test.
LevelLookup Table() {
  LevelLookup t;
  t.levelDict = {{0, "m_Level_What", {10, 20, 30, 40}}, {1, "m_Level_1", {30, 45, 60, 90}}, {1, "m_Duplicate", {1, 2, 3, 4}}};
  return t;
}

TEST(LevelLookup, RanksAtTheThresholds) {
  LevelLookup t = Table();
  struct Case {
    float time;
    int rank;
  };
  // A threshold belongs to the better rank: the rank is 1 plus the number of thresholds the time
  // exceeds. So 30 gives 1, 30.01 gives 2, and 59.99 is over 30 and 45 but not 60, which gives 3.
  for (Case c : {Case{0, 1}, Case{30.0f, 1}, Case{30.01f, 2}, Case{45, 2}, Case{59.99f, 3}, Case{60, 3}, Case{90, 4},
                 Case{90.5f, 5}, Case{3.4028235e38f, 5}}) {
    EXPECT_EQ(t.GetRank(1, c.time), c.rank) << c.time;
  }
}

TEST(LevelLookup, FirstRowWinsAndUnknownIdsAreReported) {
  LevelLookup t = Table();
  EXPECT_EQ(t.GetScene(1), "m_Level_1");
  EXPECT_EQ(t.GetScene(0), "m_Level_What");
  // Three rows but two different ids: the count leaves out the duplicate.
  EXPECT_EQ(t.LevelCount(), 2);
  EXPECT_EQ(t.MaxLevelId(), 1);
  try {
    t.GetScene(7);
    FAIL() << "no error";
  } catch (const LevelNotFound& e) {
    EXPECT_STREQ(e.what(), "Level not found");
  }
  // The two lookups treat an unknown id differently. GetScene throws, while GetRank logs an error
  // and returns 5, the worst rank.
  LogCapture cap;
  EXPECT_EQ(t.GetRank(7, 1.0f), 5);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Level not found"));
}

// A repeated levelId is a warning and the table still loads, unlike a key written twice inside one
// object, which refuses the file.
TEST(LevelLookup, ParsesRowsAndWarnsOnDuplicateIds) {
  LogCapture cap;
  std::string error;
  auto t = LevelLookup::Parse(R"({"levelDict": [
      {"levelId": 0, "sceneName": "m_Level_What", "score": {"sRank": 10, "aRank": 20, "bRank": 30, "cRank": 40}},
      {"levelId": 0, "sceneName": "m_Other", "score": {"sRank": 1, "aRank": 1, "bRank": 1, "cRank": 1}}]})",
                              "t.json", &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->GetScene(0), "m_Level_What");
  EXPECT_EQ(t->levelDict[0].score.cRank, 40.0f);
  EXPECT_TRUE(cap.Contains("t.json: row 1 (levelId 0): levelId written twice"));

  // The largest float as written in files is a valid threshold: the never-completed time earns it.
  auto big = LevelLookup::Parse(R"({"levelDict": [{"levelId": 2, "sceneName": "m_Level_2",
      "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 3.4028235e38}}]})", "t.json", &error);
  ASSERT_TRUE(big) << error;
  EXPECT_EQ(big->GetRank(2, 3.4028235e38f), 4);
}

TEST(LevelLookup, EachRowHasAFightMusicMoodWithTenseByDefault) {
  LogCapture cap;
  std::string error;
  auto t = LevelLookup::Parse(R"({"levelDict": [
      {"levelId": 1, "sceneName": "a", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}, "musicMood": "calm"},
      {"levelId": 2, "sceneName": "b", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}, "musicMood": "fierce"},
      {"levelId": 3, "sceneName": "c", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
      {"levelId": 4, "sceneName": "d", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}, "musicMood": "angry"},
      {"levelId": 5, "sceneName": "e", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}, "musicMood": 2}]})",
                              "t.json", &error);
  ASSERT_TRUE(t) << error << ": a bad mood does not cost the row";
  const char* tracks[] = {"FightCalm", "FightFierce", "FightTense", "FightTense", "FightTense"};
  for (int id = 1; id <= 5; ++id) EXPECT_STREQ(t->MusicTrack(id), tracks[id - 1]) << id;
  EXPECT_STREQ(t->MusicTrack(99), "FightTense") << "an id with no row";
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "t.json: row 3 (levelId 4): key \"musicMood\": \"angry\" is not \"calm\", "
                                         "\"tense\" or \"fierce\"; \"tense\" is used"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "t.json: row 4 (levelId 5): key \"musicMood\": 2 is not \"calm\", "
                                         "\"tense\" or \"fierce\"; \"tense\" is used"));
}

TEST(LevelLookup, BadRowsAreRefusedWithTheRowAndKeyNamed) {
  const std::string ok = R"("score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4})";
  struct Case {
    std::string text;
    std::string message;
  };
  // Messages name the row alone until its levelId has been read, then the id as well. Columns
  // count from 1: in the case with two levelDict keys, column 19 is the opening quote of the
  // second one. That text is also cut short, so the repeated key is reported before the syntax
  // error is reached.
  const Case cases[] = {
      {"[]", "t.json: expected an object"},
      {R"({"levelDict": [5]})", "t.json: row 0: expected an object"},
      {R"({"levelDict": [{"sceneName": "m", )" + ok + "}]}", "t.json: row 0: key \"levelId\": missing"},
      {R"({"levelDict": [{"levelId": -1, "sceneName": "m", )" + ok + "}]}", "t.json: row 0: key \"levelId\""},
      {R"({"levelDict": [{"levelId": 1.5, "sceneName": "m", )" + ok + "}]}", "t.json: row 0: key \"levelId\""},
      {R"({"levelDict": [{"levelId": 1, "sceneName": "", )" + ok + "}]}", "t.json: row 0 (levelId 1): key \"sceneName\""},
      {R"({"levelDict": [{"levelId": 1, "sceneName": "m"}]})", "t.json: row 0 (levelId 1): key \"score\""},
      {R"({"levelDict": [{"levelId": 1, "sceneName": "m", "score": {"sRank": 1, "aRank": 2, "bRank": 3}}]})",
       "t.json: row 0 (levelId 1): key \"score.cRank\": missing"},
      {R"({"levelDict": [{"levelId": 1, "sceneName": "m", "score": {"sRank": 5, "aRank": 2, "bRank": 3, "cRank": 4}}]})",
       "t.json: row 0 (levelId 1): key \"score.aRank\": must not be shorter than sRank"},
      {R"({"levelDict": [{"levelId": 1, "sceneName": "m", "score": {"sRank": "1", "aRank": 2, "bRank": 3, "cRank": 4}}]})",
       "t.json: row 0 (levelId 1): key \"score.sRank\""},
      {R"({"levelDict": [{"levelId": 1, "levelId": 2, "sceneName": "m", )" + ok + "}]}",
       "t.json: line 1, column 31: the key \"levelId\" is written twice in one object"},
      {R"({"levelDict": [], "levelDict": [)", "t.json: line 1, column 19: the key \"levelDict\" is written twice"},
      {R"({"levelDict": [)", "t.json: line 1, column 16: not valid JSON: syntax error while parsing value - unexpected end of input"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelLookup::Parse(c.text, "t.json", &error)) << c.text;
    // rfind from position 0 is a "starts with" test, so a case may give just the beginning of its
    // message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

TEST(LevelLookup, TheAuthoredTableLoads) {
  std::string error;
  // This reads the real asset from the source tree, so renaming the scene of level 0 or 1 there
  // has to be matched here.
  auto t = LevelLookup::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/" + std::string(LevelLookup::TABLE_ASSET), &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->GetScene(0), "m_Level_What");
  EXPECT_EQ(t->GetScene(1), "m_Level_1");
}

}  // namespace
}  // namespace rr
