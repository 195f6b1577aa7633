// The road between the fights and the map through the game's own scenes: a fight's "Map"
// leads to m_MissionSelect with the cursor on the level just played, and a win there opens
// the next level on that map; a module-tutorial node plays its module's tutorial scene under its
// own id and leads back to the map.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/MapScene.h"
#include "fight/GameManager.h"
#include "fight/MoveRegistry.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "progress/LevelNode.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"
#include "fight/WinOverlay.h"
#include "ui/UI_LevelSelectManager.h"
#include "ui/MissionSelectMovement.h"

namespace rr::test {
namespace {

using MapRoad = TempDataDir;

TEST_F(MapRoad, AWonFightsMapButtonOpensTheMapWithTheNextLevelOpen) {
  PlayerData save;
  save.LoadDefaultSettings();
  save.SetLevelTime(0, 60);
  save.UnlockLevel(1);
  ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), save));
  app::RegisterGameScenes();
  RegisterGameMoves();
  World w;
  ASSERT_TRUE(w.LoadSceneNow("m_Level_1"));
  for (int i = 0; i < 10; ++i) w.Frame();
  ASSERT_NE(w.Find<GameManager>(), nullptr);
  w.Find<DataManager>()->SetLevelTime(1, 90);  // what the win records
  w.Find<GameManager>()->GoToMissionSelect();
  for (int i = 0; i < 240 && w.activeScene() != app::MAP_SCENE; ++i) w.Frame();
  ASSERT_EQ(w.activeScene(), app::MAP_SCENE);
  for (int i = 0; i < 60; ++i) w.Frame();
  auto* cursor = w.FindObjectOfType<MissionSelectMovement>();
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(cursor->currentLevel(), nullptr);
  EXPECT_EQ(cursor->currentLevel()->levelId, 1) << "on the level just played";
  EXPECT_EQ(cursor->currentLevel()->Status(), LevelStatus::Completed);
  EXPECT_EQ(cursor->GetLevelNode(2)->Status(), LevelStatus::Uncompleted);
}

TEST_F(MapRoad, ATutorialNodePlaysItsModulesTutorialAsItsOwnLevelAndLeadsBackToTheMap) {
  PlayerData save;
  save.LoadDefaultSettings();
  for (int32_t id : {0, 1, 2}) save.SetLevelTime(id, 60);
  save.SetAttack(PlayerAttackType::EnergyLaser);
  save.SetLastLevelAttemptedIndex(81);
  save.HasSeenModuleTutorial();
  ASSERT_TRUE(SaveFile::WriteFile(SaveFile::Path(), save));
  app::RegisterGameScenes();
  RegisterGameMoves();
  World w;
  ASSERT_TRUE(w.LoadSceneNow(app::MAP_SCENE));
  for (int i = 0; i < 60; ++i) w.Frame();
  auto* select = w.Find<UI_LevelSelectManager>();
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->activeNode->levelId, 81);
  select->LoadSelectedLevel();
  // The first build of the scene in this run: entered as from the map, yet as level 81, not 106.
  for (int i = 0; i < 600 && w.activeScene() != "m_Tutorial_Dash"; ++i) w.Frame();
  ASSERT_EQ(w.activeScene(), "m_Tutorial_Dash");
  for (int i = 0; i < 10; ++i) w.Frame();
  ASSERT_NE(w.Find<GameManager>(), nullptr);
  EXPECT_EQ(w.Find<GameManager>()->LevelId(), 81);
  DataManager* data = w.Find<DataManager>();
  EXPECT_EQ(data->GetAbilityType(), PlayerMovementType::Dash) << "the node's loadout";
  EXPECT_EQ(data->GetAttackType(), PlayerAttackType::Classic);
  const int before = data->GetCompletionCount();
  // Never pressing wins it (the comets cross to the boss, never at the ship).
  for (int i = 0; i < 60 * 60 && data->GetLevelStatus(81) != LevelStatus::Completed; ++i) w.Frame();
  ASSERT_EQ(data->GetLevelStatus(81), LevelStatus::Completed);
  EXPECT_EQ(data->GetLevelStatus(106), LevelStatus::Locked) << "the page's tutorial is another level";
  EXPECT_EQ(data->GetCompletionCount(), before) << "practice earns no module";
  EXPECT_EQ(WinOverlay::NextScene(w), app::MAP_SCENE) << "off the road: Next leads back to the map";
  WinOverlay::GoToNextLevel(w);
  for (int i = 0; i < 600 && w.activeScene() != app::MAP_SCENE; ++i) w.Frame();
  ASSERT_EQ(w.activeScene(), app::MAP_SCENE);
  for (int i = 0; i < 60; ++i) w.Frame();
  auto* cursor = w.FindObjectOfType<MissionSelectMovement>();
  ASSERT_NE(cursor->currentLevel(), nullptr);
  EXPECT_EQ(cursor->currentLevel()->levelId, 81);
  EXPECT_EQ(cursor->currentLevel()->Status(), LevelStatus::Completed);
}

}  // namespace
}  // namespace rr::test
