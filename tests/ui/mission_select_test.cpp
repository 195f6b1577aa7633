// The map scene as the game builds it, stepped at 1/60 s: statuses and unlocks from the save,
// cluster and completion-count unlocks, line and node looks, the checkmark's timing, the
// leaderboard throttle, the cursor's journeys (taps, swipes, keys) and the section pop-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/text/Text.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/draw/SpriteRenderer.h"
#include "online/LeaderboardManager.h"
#include "presentation/CameraController.h"
#include "presentation/HighlightManager.h"
#include "progress/LevelCluster.h"
#include "ui/MapSceneKit.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_ClusterInfo.h"

namespace rr::test {
namespace {

// Tutorial, a chain 1-2, a four-node cluster 3-6 that node 2 also joins at 6, and 7.
constexpr const char* kMap = R"({
  "nodes": [
    {"level": 0, "position": [-8, 0], "next": [1], "unlocks": [{"level": 1}]},
    {"level": 1, "position": [-4, 0], "next": [2], "unlocks": [{"level": 2}]},
    {"level": 2, "position": [0, 0], "next": [3, 6], "unlocks": [{"level": 3}]},
    {"level": 3, "position": [3, 3]},
    {"level": 4, "position": [6, 3]},
    {"level": 5, "position": [9, 3]},
    {"level": 6, "position": [12, 3], "next": [7]},
    {"level": 7, "position": [15, 0]}
  ],
  "clusters": [{"name": "Cluster_A", "nodes": [3, 4, 5, 6],
                "unlocks": [{"level": 4}, {"level": 5}, {"level": 6}], "unlocksText": ["a", "b", "c"]}],
  "moduleUnlocker": {"unlocks": [{"movement": "Dash"}, {"attack": "Reload"}, {"movement": "Ghost"},
                                 {"movement": "Reverse"}],
                     "unlockCount": [1, 3, 3, 8]},
  "sections": [{"section": 1, "level": 5}]
})";

using MapScene = MapSceneKit;

TEST_F(MapScene, ClusterAppliesOneEntryPerCompletedNode) {
  Start(kMap, SaveWith({0, 1, 2, 3, 4}, {}, 4));
  auto* cluster = world->FindObjectOfType<LevelCluster>();
  ASSERT_NE(cluster, nullptr);
  EXPECT_EQ(cluster->unlockedCount, 2);
  EXPECT_FLOAT_EQ(cluster->progression, 0.5f);
  EXPECT_EQ(data()->GetLevelStatus(5), LevelStatus::Uncompleted) << "entry 2 applied";
  EXPECT_EQ(data()->GetLevelStatus(6), LevelStatus::Locked) << "entry 3 needs three completed nodes";
}

TEST_F(MapScene, TheClusterPanelFillsItsBarAndCountsUpWhenTheCursorArrives) {
  Start(kMap, SaveWith({0, 1, 2, 3, 4}, {}, 4), 5);
  UI_ClusterInfo* panel = screen()->levelClusterInfo.get();
  ASSERT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->numbers(), "0/4");
  Seconds(3);
  EXPECT_EQ(panel->numbers(), "2/4");
  EXPECT_FLOAT_EQ(panel->bar->transform().localScale().y, 0.5f);
  EXPECT_EQ(panel->progNodes->children().size(), 3u) << "one line per unlock entry";
  Tap(NodeOf(2)->transform().position());  // outside the cluster
  Seconds(3);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(2));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->progNodes->children().size(), 0u);
}

TEST_F(MapScene, CompletionCountUnlocksStopAtTheFirstUnearnedEntry) {
  LogCapture log;
  Start(kMap, SaveWith({0, 1, 2}, {3}, 3));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Unlocked Unlock Dash with 3 levels completed of 1 required"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Unlocked Unlock Reload Attack with 3 levels completed of 3 required"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Unlocked Unlock Ghost with 3 levels completed of 3 required"));
  EXPECT_FALSE(log.Contains("Unlocked Unlock Reverse"));
  EXPECT_TRUE(data()->GetMovementUnlocked(PlayerMovementType::Ghost));
  EXPECT_FALSE(data()->GetMovementUnlocked(PlayerMovementType::Reverse));
}

TEST_F(MapScene, LinesAndNodesFadeTowardLockedLevels) {
  Start(kMap, SaveWith({0, 1}, {}, 1), 60);
  LevelNode* one = NodeOf(1);
  LevelNode* two = NodeOf(2);
  ASSERT_EQ(two->Status(), LevelStatus::Uncompleted) << "node 1's unlock, read in the same pass";
  EXPECT_FLOAT_EQ(one->lines()[0]->startColor.a, 1.0f) << "toward an open node";
  EXPECT_FLOAT_EQ(two->lines()[0]->startColor.a, LevelNode::LOCKED_LINE_ALPHA) << "toward locked 3";
  EXPECT_NEAR(NodeOf(3)->sprite()->color.a, LevelNode::LOCKED_NODE_ALPHA, 0.01f);
  EXPECT_NEAR(two->sprite()->color.a, 1.0f, 0.01f);
  EXPECT_FALSE(one->gameObject().FindChild(LevelNode::LOCK_PATH)->activeSelf());
  EXPECT_TRUE(NodeOf(3)->gameObject().FindChild(LevelNode::LOCK_PATH)->activeSelf());
}

TEST_F(MapScene, CheckmarkTakesLongerForHigherLastDigits) {
  constexpr const char* map = R"({"nodes": [
    {"level": 0, "position": [0, 0], "next": [37]}, {"level": 37, "position": [4, 0], "next": [40]},
    {"level": 40, "position": [8, 0]}]})";
  Start(map, SaveWith({0, 37, 40}, {}, 37), 1);
  EXPECT_FLOAT_EQ(NodeOf(37)->checkmarkSeconds(), 3.8f);
  EXPECT_FLOAT_EQ(NodeOf(40)->checkmarkSeconds(), 0.3f);
  auto scale = [&](int32_t id) { return NodeOf(id)->checkmark()->transform().localScale().x; };
  Seconds(0.2f);
  EXPECT_NE(scale(40), 1.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(scale(40), 1.0f);
  Seconds(3.2f);
  EXPECT_NE(scale(37), 1.0f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(scale(37), 1.0f);
}

TEST_F(MapScene, ALevelsLeaderboardIsFetchedAtMostOnceEvery120Seconds) {
  // Past the first-play guidance, which turns off the nodes behind a player who has level 2 or
  // 3 to play.
  Start(kMap, SaveWith({0, 1, 2, 3}, {}, 1), 5);
  auto* boards = world->Find<LeaderboardManager>();
  ASSERT_NE(boards, nullptr);
  EXPECT_EQ(boards->loadRequests(), 1) << "the cursor is on node 1";
  Key(Key::Right);
  Seconds(1);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(2));
  EXPECT_EQ(boards->loadRequests(), 2);
  Key(Key::Left);
  Seconds(1);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(1));
  EXPECT_EQ(boards->loadRequests(), 2) << "node 1 again within 120 s";
  Seconds(117);
  EXPECT_EQ(boards->loadRequests(), 2);
  Seconds(2);
  EXPECT_EQ(boards->loadRequests(), 3) << "still on node 1 when its 120 s are up";
}

TEST_F(MapScene, ACursorJourneyStaysInsideTheClusterNodeByNode) {
  Start(kMap, SaveWith({0, 1, 2, 3, 4, 5}, {6, 7}, 3));
  LogCapture log;
  Tap(NodeOf(6)->transform().position());
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(false), 6) << "stored at the tap";
  EXPECT_TRUE(cursor()->traveling());
  Seconds(3);
  EXPECT_FALSE(cursor()->traveling());
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(6));
  std::vector<std::string> arrivals;
  for (const LogLine& l : log.lines())
    if (l.text.rfind("Level ", 0) == 0) arrivals.push_back(l.text);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Level 4 COMPLETED with time: 100", "Level 5 COMPLETED with time: 100",
                                                "Level 6 UNCOMPLETED"}))
      << "0.3 through the cluster beats 2.0 through node 2";
}

TEST_F(MapScene, ATapMovesTheCursorAndA31PixelSwipeDragsTheMap) {
  Start(kMap, SaveWith({0, 1, 2, 3}, {}, 1), 5);  // past the guidance: the map holds still
  const Vector2 two = ScreenOf(NodeOf(2)->transform().position());
  GameObject* rig = &world->FindObjectOfType<CameraController>()->gameObject();
  const Vector3 before = rig->transform().position();
  Drag(two, {two.x + 31, two.y});
  Seconds(1);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(1)) << "a swipe";
  EXPECT_NE(rig->transform().position().x, before.x) << "the map was dragged";
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(false), 1);

  world->FindObjectOfType<CameraController>()->SetStateFollowing();
  Seconds(3);
  const Vector2 again = ScreenOf(NodeOf(2)->transform().position());
  Drag(again, {again.x + 30, again.y});
  Seconds(1);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(2)) << "30 pixels is a tap";

  EXPECT_TRUE(NodeOf(4)->IsUnlocked()) << "opened by its cluster in this start's pass, and shown open at once";
  Tap(NodeOf(5)->transform().position());
  EXPECT_FALSE(cursor()->traveling()) << "node 5 is locked";
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(false), 2);
}

TEST_F(MapScene, TheSectionPopUpGuardsItsLevelUntilAccepted) {
  Start(kMap, SaveWith({0, 1, 2, 3, 4}, {5}, 5), 5);
  ModalWindowPanel* dialog = screen()->modalWindowPanel.get();
  ASSERT_TRUE(screen()->DialogShown()) << "arriving at node 5";
  EXPECT_EQ(dialog->message().entry().key, "Unlock Section Message");
  dialog->Decline();
  Seconds(1);
  EXPECT_FALSE(screen()->DialogShown()) << "declined";
  EXPECT_FALSE(data()->GetUnlockedSection(1));
  screen()->LoadSelectedLevel();
  ASSERT_TRUE(screen()->DialogShown()) << "play asks again";
  EXPECT_FALSE(data()->GetFirstTime());
  Seconds(0.5f);  // the dialog is open
  dialog->Confirm();
  Seconds(1);
  EXPECT_TRUE(data()->GetUnlockedSection(1)) << "the video's outcome opens the section";
  EXPECT_FALSE(screen()->DialogShown());
  screen()->LoadSelectedLevel();
  EXPECT_FALSE(screen()->DialogShown());
  EXPECT_TRUE(data()->GetFirstTime()) << "the level starts";
  EXPECT_EQ(data()->GetLastLevelAttemptedIndex(false), 5);
}

TEST_F(MapScene, ANodeThatBecomesCompletedAppliesItsUnlocksTwice) {
  constexpr const char* map = R"({"nodes": [
    {"level": 0, "position": [0, 0], "next": [1]},
    {"level": 1, "position": [4, 0], "unlocks": [{"palette": 3}, {"movement": "Dash"}]}]})";
  LogCapture log;
  Start(map, SaveWith({0, 1}, {}, 1));
  EXPECT_TRUE(data()->GetMovementUnlocked(PlayerMovementType::Dash)) << "past the palette, which is refused";
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "LevelNode LevelNode_1, unlock Unlock Palette 3: UnlockablePalette.Unlock: not implemented"));
  int again = 0;
  for (const LogLine& l : log.lines())
    again += l.text == "You are trying to unlock a movement that is already unlocked: Dash";
  EXPECT_EQ(again, 1) << "the setter's completion, then the pass's";
}

TEST_F(MapScene, AWonLevelOpensTheNextOneForTheNextMapStart) {
  Start(kMap, SaveWith({0}, {1}, 1));
  EXPECT_EQ(NodeOf(2)->Status(), LevelStatus::Locked);
  data()->SetLevelTime(1, 90);  // what a win of level 1 stores
  Restart();
  EXPECT_EQ(NodeOf(1)->Status(), LevelStatus::Completed);
  EXPECT_EQ(NodeOf(2)->Status(), LevelStatus::Uncompleted);
  Restart();
  EXPECT_EQ(NodeOf(2)->Status(), LevelStatus::Uncompleted) << "written to the save";
}

TEST_F(MapScene, ASaveNamingALevelOffTheMapStartsOnTheTutorial) {
  LogCapture log;
  Start(kMap, SaveWith({0}, {1}, 12));
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(0));
  EXPECT_TRUE(log.Has(LogLevel::Warning, SaveFile::Path() + ": _lastLevelAttemptedIndexNotTutorial = 12 has no node "
                                         "on the map; the cursor starts on the tutorial's node"));
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

using LevelSelect = MapSceneKit;

constexpr const char* kUpdateMap = R"({
  "nodes": [
    {"level": 0, "position": [-4, 0], "next": [1]}, {"level": 1, "position": [0, 0], "next": [2]},
    {"level": 2, "position": [4, 0], "next": [20]}, {"level": 20, "position": [8, 0]}],
  "upcomingUpdates": [{"update": 1, "level": 20}]
})";

TEST_F(LevelSelect, FirstPlayGuidanceLeavesOnlyPlayAndTurnsOffTheNodesBehind) {
  Start(kUpdateMap, SaveWith({0, 1}, {2}, 1), 5);
  for (GameObject* b : screen()->screenMapButtons->children())
    if (b != &screen()->playButton->gameObject()) {
      EXPECT_FALSE(b->activeSelf()) << b->name();
    }
  EXPECT_FALSE(screen()->playButton->gameObject().activeSelf()) << "on node 1 the way leads to node 2";
  EXPECT_FALSE(NodeOf(1)->gameObject().GetComponent<Collider2D>()->enabled());
  EXPECT_TRUE(NodeOf(2)->gameObject().GetComponent<Collider2D>()->enabled());
  auto* highlight = world->Find<HighlightManager>();
  EXPECT_TRUE(highlight->IsHighlighted(&NodeOf(2)->gameObject()));
  EXPECT_TRUE(highlight->IsHighlighted(world->FindWithTag("Player")));
  EXPECT_EQ(NodeOf(2)->sprite()->sortingLayerName(), HighlightManager::LAYER);
  highlight->ClearHighlight();
  EXPECT_EQ(NodeOf(2)->sprite()->sortingLayerName(), "Default") << "back where it was";
  Key(Key::Right);
  Seconds(1);
  EXPECT_EQ(cursor()->currentLevel(), NodeOf(2));
  EXPECT_TRUE(screen()->playButton->gameObject().activeSelf());
}

// The first map after winning level 1: level 2 opens in this very map start, and the guidance
// waits for that before it looks.
TEST_F(LevelSelect, TheFirstMapAfterWinningLevelOneGuidesToLevelTwo) {
  Start(R"({"nodes": [
    {"level": 0, "position": [-4, 0], "next": [1], "unlocks": [{"level": 1}]},
    {"level": 1, "position": [0, 0], "next": [2], "unlocks": [{"level": 2}]},
    {"level": 2, "position": [4, 0]}]})", SaveWith({0, 1}, {}, 1), 5);
  ASSERT_EQ(data()->GetLevelStatus(2), LevelStatus::Uncompleted) << "opened by node 1 in this start";
  auto* highlight = world->Find<HighlightManager>();
  EXPECT_TRUE(highlight->IsHighlighted(&NodeOf(2)->gameObject()));
  EXPECT_FALSE(screen()->playButton->gameObject().activeSelf()) << "on node 1 the way leads to node 2";
  EXPECT_FALSE(NodeOf(1)->gameObject().GetComponent<Collider2D>()->enabled());
}

TEST_F(LevelSelect, AnUpcomingUpdateCannotBeStarted) {
  Start(kUpdateMap, SaveWith({0, 1, 2}, {20}, 20), 5);
  ASSERT_TRUE(screen()->DialogShown()) << "arriving";
  EXPECT_EQ(screen()->modalWindowPanel->message().entry().key, "Incoming Update Message 1");
  Seconds(0.5f);
  screen()->modalWindowPanel->Confirm();
  Seconds(1);
  Key(Key::Enter);  // play
  EXPECT_TRUE(screen()->DialogShown()) << "the message again";
  EXPECT_FALSE(data()->GetFirstTime()) << "nothing loads";
}

TEST_F(LevelSelect, TheThanksDialogComesUntilItsButtonIsPressed) {
  PlayerData save = SaveWith({0, 1, 2}, {}, 99);
  Start(kUpdateMap, save, 5);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(screen()->modalWindowPanel->message().entry().key, "Thanks for playing");
  Restart(5);
  ASSERT_TRUE(screen()->DialogShown()) << "not pressed: again on the next visit";
  Seconds(0.5f);
  screen()->modalWindowPanel->Confirm();
  EXPECT_TRUE(data()->HasSeenCredits());
  Restart(5);
  EXPECT_FALSE(screen()->DialogShown());
}

TEST_F(LevelSelect, AnExpiredRentalResetsTheLoadoutAndOpensIt) {
  PlayerData save = SaveWith({0, 1, 2}, {}, 2);
  save.RentMovement(PlayerMovementType::Dash, 0);
  Start(kUpdateMap, save, 5);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(screen()->modalWindowPanel->message().entry().key, "Rental Expired Dialog Message");
  Seconds(0.5f);
  screen()->modalWindowPanel->Confirm();
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Classic);
  EXPECT_EQ(screen()->currentScreen, ScreenType::LoadoutInfo);
  Seconds(1);
  Key(Key::Escape);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map) << "Escape backs out";
}

TEST_F(LevelSelect, TheLoadoutShowsTheRentedModulesFightsLeft) {
  PlayerData save = SaveWith({0, 1, 2}, {}, 2);
  save.RentMovement(PlayerMovementType::Dash, 3);
  Start(kUpdateMap, save, 5);
  screen()->MapClose();
  screen()->LoadoutOpen();
  EXPECT_FALSE(screen()->rentalLoadoutLabelAttack->gameObject().activeSelf());
  ASSERT_TRUE(screen()->rentalLoadoutLabelMovement->gameObject().activeSelf());
  EXPECT_NE(screen()->rentalLoadoutLabelMovement->text().find("3/5"), std::string::npos)
      << screen()->rentalLoadoutLabelMovement->text();
}

TEST_F(LevelSelect, PausingReturnsToTheScreenItCameFrom) {
  Start(kUpdateMap, SaveWith({0, 1, 2}, {}, 2), 5);
  screen()->MapClose();
  screen()->OpenHighscores();
  screen()->SetStatePaused();
  EXPECT_EQ(screen()->currentScreen, ScreenType::Pause);
  screen()->SetStateUnpaused();
  EXPECT_EQ(screen()->currentScreen, ScreenType::Leaderboard);
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

using BrokenMap = TempDataDir;

TEST_F(BrokenMap, AMapThatCannotBeReadSaysSoOnScreen) {
  const std::string assets = Paths::AssetsDir();
  std::filesystem::create_directories(dir / "assets/map");
  std::ofstream(dir / "assets/map/map.json") << "{\"nodes\": [\n  {\"level\": 1,, ]}";
  Paths::SetAssetsDir((dir / "assets").string());
  World w;
  LogCapture log;
  app::BuildMapScene(w);
  w.Frame();
  Paths::SetAssetsDir(assets);
  GameObject* detail = w.FindObject("Detail");
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(detail->GetComponent<Text>()->text().find("map.json: line 2, column 15"), std::string::npos);
  EXPECT_EQ(w.FindObject("Map"), nullptr);
  EXPECT_TRUE(log.Contains("map.json: line 2, column 15")) << "the log names the place too";
}

}  // namespace
}  // namespace rr::test
