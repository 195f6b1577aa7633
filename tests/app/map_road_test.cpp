// The road between the fights and the map through the game's own scenes: a fight's "Map"
// leads to m_MissionSelect with the cursor on the level just played, and a win there opens
// the next level on that map.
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

}  // namespace
}  // namespace rr::test
