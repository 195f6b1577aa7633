// The road through the level table: where a new and a returning player start, and where a won
// level leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "progress/PlayerData.h"

namespace rr {
namespace {

LevelLookup Table() {
  auto t = LevelLookup::Parse(R"({"levelDict": [
    {"levelId": 0, "sceneName": "m_Level_What", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 1, "sceneName": "m_Level_1", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 2, "sceneName": "m_Level_2", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 3, "sceneName": "m_Level_3", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}}]})",
                              "table.json");
  EXPECT_TRUE(t);
  return *t;
}

TEST(LevelRoad, StartLevelFollowsTheSave) {
  const LevelLookup table = Table();
  struct Case {
    std::vector<int32_t> completed;
    int32_t start;
  } cases[] = {
      {{}, 0},            // a new player starts on the tutorial
      {{0}, 1},           // the tutorial done: level 1
      {{0, 1}, 2},        // returning: the first level not completed
      {{0, 2}, 1},        // a gap in the road is filled first
      {{0, 1, 2, 3}, 3},  // everything done: the last level
      {{1, 2}, 0},        // the tutorial was never finished
  };
  for (const Case& c : cases) {
    PlayerData data;
    for (int32_t l : c.completed) data.SetLevelTime(l, 50.0f);
    EXPECT_EQ(LevelRoad::StartLevel(data, table), c.start) << "completed " << c.completed.size();
  }
  PlayerData unlocked;  // an opened but unfinished level is not completed
  unlocked.SetLevelTime(0, 40.0f);
  unlocked.UnlockLevel(1);
  EXPECT_EQ(LevelRoad::StartLevel(unlocked, table), 1);
  // A module-tutorial node never won is no gap in the road, and no step after its row.
  LevelLookup withTutorials = table;
  withTutorials.levelDict.insert(withTutorials.levelDict.begin() + 2, {81, "m_Tutorial_Dash", {1, 2, 3, 4}});
  PlayerData passed;
  for (int32_t l : {0, 1}) passed.SetLevelTime(l, 50.0f);
  EXPECT_EQ(LevelRoad::StartLevel(passed, withTutorials), 2);
  EXPECT_EQ(LevelRoad::NextLevel(1, withTutorials), 2);
  EXPECT_EQ(LevelRoad::NextScene(81, withTutorials), LevelRoad::MAP_SCENE);
}

TEST(LevelRoad, TheCampaignEndsOnItsLastRowBelowTheModuleTutorials) {
  const auto row = [](int32_t id) { return LevelInfo{id, "m_Level_" + std::to_string(id), {1, 2, 3, 4}}; };
  struct Case {
    std::vector<int32_t> ids;
    std::optional<int32_t> last;
  } cases[] = {
      {{0, 1, 2, 3}, 3},
      {{0, 1, 7, 101, 102}, 7},  // module tutorials after the campaign are not its end
      {{0, 101, 5}, 5},          // nor between its rows
      {{0, 1, 7, 81, 83}, 7},    // nor the map's module-tutorial nodes
      {{0}, std::nullopt},       // the tutorial alone is no campaign
      {{101, 102}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    LevelLookup table;
    for (int32_t id : c.ids) table.levelDict.push_back(row(id));
    EXPECT_EQ(LevelRoad::LastCampaignLevel(table), c.last) << c.ids.size() << " rows";
  }
}

TEST(LevelRoad, NextSceneGoesForwardAndEndsOnTheCredits) {
  const LevelLookup table = Table();
  EXPECT_EQ(LevelRoad::NextScene(0, table), "m_Level_1");
  EXPECT_EQ(LevelRoad::NextScene(1, table), "m_Level_2");
  EXPECT_EQ(LevelRoad::NextScene(2, table), "m_Level_3");
  EXPECT_EQ(LevelRoad::NextScene(3, table), LevelRoad::CREDITS_SCENE);
  EXPECT_EQ(LevelRoad::NextScene(42, table), LevelRoad::CREDITS_SCENE);
  EXPECT_EQ(LevelRoad::NextLevel(2, table), 3);
  EXPECT_EQ(LevelRoad::NextLevel(3, table), std::nullopt);
  // Walking the road from a new player never returns to a level already passed.
  std::string scene = "m_Level_What";
  for (const LevelInfo& l : table.levelDict) {
    ASSERT_EQ(l.sceneName, scene);
    scene = LevelRoad::NextScene(l.levelId, table);
  }
  EXPECT_EQ(scene, LevelRoad::CREDITS_SCENE);
}

TEST(LevelRoad, ModuleTutorialsAreOffTheRoadAndLeadBackToTheMap) {
  auto t = LevelLookup::Parse(R"({"levelDict": [
    {"levelId": 0, "sceneName": "m_Level_What", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 1, "sceneName": "m_Level_1", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 101, "sceneName": "m_Tutorial_Laser", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}},
    {"levelId": 2, "sceneName": "m_Level_2", "score": {"sRank": 1, "aRank": 2, "bRank": 3, "cRank": 4}}]})",
                              "table.json");
  ASSERT_TRUE(t);
  EXPECT_EQ(LevelRoad::NextScene(1, *t), "m_Level_2") << "the tutorial row is stepped over";
  EXPECT_EQ(LevelRoad::NextScene(2, *t), LevelRoad::CREDITS_SCENE);
  EXPECT_EQ(LevelRoad::NextScene(101, *t), LevelRoad::MAP_SCENE);
  PlayerData data;
  for (int32_t l : {0, 1, 2}) data.SetLevelTime(l, 50.0f);
  EXPECT_EQ(LevelRoad::StartLevel(data, *t), 2) << "never a module tutorial";
}

}  // namespace
}  // namespace rr
