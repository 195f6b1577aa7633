// Our own map (assets/map/map.json) in the real map scene, stepped at 1/60 s: the modules it
// earns at each completed-level total (with the campaign's levels 8 to 10 standing in the level
// table), the module pages' "levels needed" agreeing with it, and a save from before Triple and
// Juggle could be owned opening the map and the swap screen without an error.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "progress/ModulePageInfo.h"
#include "ui/MapSceneKit.h"

namespace rr::test {
namespace {

struct Earned {
  std::optional<PlayerMovementType> movement;
  std::optional<PlayerAttackType> attack;
  int32_t count;  // completed levels it needs
  const char* logName;
};

using M = PlayerMovementType;
using A = PlayerAttackType;

// What our map promises, in the order it earns them.
const Earned kEarned[] = {
    {M::Dash, {}, 2, "Unlock Dash"},          {{}, A::Reload, 3, "Unlock Reload Attack"},
    {M::Ghost, {}, 4, "Unlock Ghost"},        {M::Reverse, {}, 5, "Unlock Reverse"},
    {{}, A::EnergyLaser, 6, "Unlock EnergyLaser Attack"}, {{}, A::Baseball, 7, "Unlock Baseball Attack"},
    {{}, A::Flurry, 8, "Unlock Flurry Attack"}, {{}, A::GutterWhale, 9, "Unlock GutterWhale Attack"},
    {{}, A::Juggle, 10, "Unlock Juggle Attack"}, {M::Triple, {}, 11, "Unlock Triple"},
};

class OurMap : public MapSceneKit {
 protected:
  void SetUp() override {
    MapSceneKit::SetUp();
    _table = LevelLookup::Default();
    // The campaign's levels after 7, as the table will hold them.
    LevelLookup campaign = _table;
    for (int32_t id : {8, 9, 10}) campaign.levelDict.push_back({id, "m_Level_" + std::to_string(id), {1, 2, 3, 4}});
    LevelLookup::SetDefault(campaign);
    auto text = Files::ReadText(Paths::Asset(MapData::ASSET));
    ASSERT_TRUE(text);
    mapJson = *text;
  }
  void TearDown() override {
    world.reset();
    LevelLookup::SetDefault(_table);
    MapSceneKit::TearDown();
  }
  bool Owns(const Earned& e) {
    return e.movement ? data()->GetMovementUnlocked(*e.movement) : data()->GetAttackUnlocked(*e.attack);
  }

  std::string mapJson;

 private:
  LevelLookup _table;
};

TEST_F(OurMap, EachModuleIsEarnedAtItsCompletedLevelTotal) {
  for (int32_t total = 2; total <= 11; ++total) {  // from level 1 won, when the map opens
    SCOPED_TRACE("completed levels 0 to " + std::to_string(total - 1));
    std::vector<int32_t> completed;
    for (int32_t id = 0; id < total; ++id) completed.push_back(id);
    // The module tutorials are practice: winning them never earns a module.
    for (int32_t id : {81, 82, 83, 106, 109}) completed.push_back(id);
    world.reset();
    LogCapture log;
    Start(mapJson, SaveWith(completed, {}, 1));
    for (const Earned& e : kEarned) {
      EXPECT_EQ(Owns(e), total >= e.count) << e.logName;
      if (total == e.count) {
        EXPECT_TRUE(log.Has(LogLevel::Info, std::string("Unlocked ") + e.logName + " with " + std::to_string(total) +
                                                " levels completed of " + std::to_string(e.count) + " required"));
      }
    }
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

TEST_F(OurMap, EveryModulePageNeedsWhatTheMapAsks) {
  std::vector<std::string> problems;
  auto map = MapData::Parse(mapJson, "map.json", LevelLookup::Default(), problems);
  ASSERT_TRUE(map);
  std::vector<ModulePageInfo> pages = ModulePageInfo::Load(Paths::Asset(ModulePageInfo::ASSET), problems);
  ASSERT_EQ(pages.size(), 12u);
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (const ModulePageInfo& page : pages) {
    SCOPED_TRACE(page.moduleName);
    std::optional<int32_t> count;
    for (size_t i = 0; i < map->moduleUnlocks.size(); ++i) {
      const UnlockSpec& u = map->moduleUnlocks[i];
      const bool same = page.movementType != M::Unimplemented
                            ? u.kind == UnlockSpec::Kind::Movement && u.movementType == page.movementType
                            : u.kind == UnlockSpec::Kind::Attack && u.playerAttack == page.attackType;
      if (same) count = map->moduleUnlockCount[i];
    }
    const bool classic = page.movementType == M::Classic || page.attackType == A::Classic;
    if (classic) {
      EXPECT_FALSE(count) << "Classic is owned from the start";
      EXPECT_TRUE(page.levelIdsToUnlock.empty());
    } else {
      ASSERT_TRUE(count) << "the map never earns it";
      ASSERT_FALSE(page.levelIdsToUnlock.empty());
      EXPECT_EQ(page.levelIdsToUnlock.front(), *count);
    }
  }
}

TEST_F(OurMap, ASaveFromBeforeTripleAndJuggleOpensTheMapAndTheSwapScreenWithoutAnError) {
  PlayerData old = RecordWithoutTripleAndJuggle();
  for (int32_t id = 0; id <= 7; ++id) old.SetLevelTime(id, 100);
  old.SetLastLevelAttemptedIndex(7);
  old.hasSeenModuleTutorial = true;
  old.language = "en";
  LogCapture log;
  Start(mapJson, old, 5);
  for (int kind : {0, 1}) {
    screen()->MapClose();
    screen()->LoadoutOpen();
    Seconds(0.5f);
    screen()->ModuleSwapOpen(kind);
    Seconds(0.5f);
  }
  EXPECT_FALSE(data()->GetMovementUnlocked(PlayerMovementType::Triple)) << "eleven levels earn it, not eight";
  EXPECT_FALSE(data()->GetAttackUnlocked(PlayerAttackType::Juggle));
  EXPECT_TRUE(data()->GetAttackUnlocked(PlayerAttackType::Flurry));
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace rr::test
