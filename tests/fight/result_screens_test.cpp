// The fight's result screens: the win screen's time read-out, rank and buttons (the credits
// variant, the "+HP/Restart" rule), the loss screen's exit button after a revive, the revive
// countdown holding under the dialog, and the attempt caption.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "fight/GameManager.h"
#include "fight/LevelLoadingSequence.h"
#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "fight/TickManager.h"
#include "fight/UI_AttemptTracker.h"
#include "fight/UI_DeathOverlayActivation.h"
#include "fight/UI_ReviveScreen.h"
#include "fight/WinOverlay.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerHP.h"
#include "progress/DataManager.h"
#include "progress/SaveTestKit.h"
#include "ui/ModalWindowPanel.h"

namespace rr::test {
namespace {

// Drives the fight's result screens frame by frame in a World with a fixed time step, so that
// waits and fades can be checked at exact moments. The fixture supplies the managers the screens
// read from, and each test builds the small object tree its screen needs, triggers it and runs a
// number of frames before looking at texts, colours and active flags. A frame is 1/64 s because
// binary floats hold that value exactly, so 64 frames add up to one second without drift.
constexpr float kDt = 1.0f / 64;  // seconds
// Has to stay the inverse of kDt; Run(2 * kPerSecond) is 128 frames, or 2 s.
constexpr int kPerSecond = 64;    // frames

WorldOptions Frames() {
  WorldOptions o;
  o.fixedFrameTime = kDt;
  return o;
}

class ResultScreensTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    // Screens with a map to go to and a next level to play.
    Scenes::Register(GameManager::MISSION_SELECT_SCENE, [](World&) {});
    Scenes::Register(LevelLoadingSequence::SCENE, LevelLoadingSequence::BuildScene);
    BuildFight();
  }
  /// A fresh World holding a fight's data manager, timeline and flow.
  void BuildFight() {
    world.reset();  // one World at a time
    world = std::make_unique<World>(Frames());
    GameObject* fight = world->CreateObject("Fight");
    GameObject* d = world->CreateObject("DataManager", fight);
    data = d->AddComponent<DataManager>();
    GameObject* t = world->CreateObject("TickManager", fight);
    t->SetActive(false);
    ticks = t->AddComponent<TickManager>();
    GameObject* g = world->CreateObject("GameManager", fight);
    g->SetActive(false);
    gm = g->AddComponent<GameManager>();
    g->SetActive(true);
  }
  void TearDown() override {
    world.reset();
    Scenes::Unregister(GameManager::MISSION_SELECT_SCENE);
    TempDataDir::TearDown();
  }
  GameObject* Node(const char* name, GameObject* parent, bool active = false) {
    GameObject* o = world->CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
  Text* Label(GameObject* parent) { return world->CreateObject("Label", parent)->AddComponent<Text>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }

  /// A win screen with two time labels, a rank label and three buttons.
  WinOverlay* BuildWin() {
    GameObject* root = world->CreateObject("WinOverlay");
    auto* w = root->AddComponent<WinOverlay>();
    w->victory = Node("Victory", root);
    w->time = Node("Time", root);
    // The label carrier is active inside an inactive parent, so the labels appear as soon as the
    // overlay shows the parent.
    w->timeLabelCarrier = Node("TimeLabels", w->time.get(), true);
    timeLabels = {Label(w->timeLabelCarrier.get()), Label(w->timeLabelCarrier.get())};
    w->rank = Node("Rank", root);
    w->rankLabelCarrier = Node("RankLabels", w->rank.get(), true);
    rankLabel = Label(w->rankLabelCarrier.get());
    w->attempts = Node("Attempts", root);
    attemptsLabel = Label(Node("Count", w->attempts.get(), true));
    w->buttons = Node("Buttons", root);
    // Each button starts hidden, which leaves the choice of what to show to the overlay. The
    // listener stands for the action set up in the scene; counting its calls tells whether the
    // overlay kept or replaced it.
    for (const char* name : {"Back To Map", "+HP/Restart", "Next"}) {
      GameObject* b = Node(name, w->buttons.get(), false);
      b->AddComponent<Button>()->onClick.AddListener([this] { ++authoredClicks; });
      Label(b);
    }
    // Starts active, so that a test can see the overlay switch it off.
    w->rentalTrackerWin = Node("Rental", root, true);
    return w;
  }
  // By name among the buttons ("+HP/Restart" is no path).
  static GameObject* Button_(WinOverlay* w, const std::string& name) {
    for (GameObject* b : w->buttons->children())
      if (b->name() == name) return b;
    ADD_FAILURE() << "no button " << name;
    // Returns the container and not null, so the test can go on after the recorded failure.
    return w->buttons.get();
  }
  bool ButtonShown(WinOverlay* w, const char* name) { return Button_(w, name)->activeSelf(); }

  std::unique_ptr<World> world;
  DataManager* data = nullptr;
  TickManager* ticks = nullptr;
  GameManager* gm = nullptr;
  std::vector<Text*> timeLabels;
  Text* rankLabel = nullptr;
  Text* attemptsLabel = nullptr;
  int authoredClicks = 0;
};

TEST_F(ResultScreensTest, TheWinTimeRunsDownFromNineFiftyNineAndSettlesOnTheFightTime) {
  WinOverlay* w = BuildWin();
  gm->SetLevelId(1);
  Run(1);
  for (Text* t : timeLabels) EXPECT_EQ(t->text(), "9:59:999");
  // 83.4567 s is 1 minute and 23.4567 s; the milliseconds round up from 456.7, which gives
  // "1:23:457".
  ticks->SetTotalTime(83.4567f);
  data->UnlockLevel(2);
  w->TriggerWinOverlay(false);
  Run(2 * kPerSecond);  // five pieces, 0.3 s apart, then the count starts
  EXPECT_TRUE(w->counting());
  EXPECT_NE(timeLabels[0]->text(), "1:23:457") << "still running down";
  // The rank is already final while the time is still running down; it comes from the fight time
  // and not from the label.
  EXPECT_EQ(rankLabel->text(), data->GetLevelRankString(1, 83.4567f));
  EXPECT_FALSE(rankLabel->text().empty());
  Run(10 * kPerSecond);
  EXPECT_FALSE(w->counting()) << "the count stops by itself";
  for (Text* t : timeLabels) EXPECT_EQ(t->text(), "1:23:457");
  EXPECT_TRUE(ButtonShown(w, "+HP/Restart")) << "level 2 is open";
  EXPECT_TRUE(ButtonShown(w, "Back To Map"));
  EXPECT_FALSE(w->rentalTrackerWin->activeSelf()) << "not renting";
}

TEST_F(ResultScreensTest, PlusHpRestartStaysHiddenWhileLevelTwoIsLocked) {
  WinOverlay* w = BuildWin();
  gm->SetLevelId(1);
  // States the precondition: in a fresh save level 2 is locked, so the hidden button below is due
  // to the lock.
  ASSERT_EQ(data->GetLevelStatus(2), LevelStatus::Locked);
  Run(1);
  w->TriggerWinOverlay(false);
  Run(3 * kPerSecond);
  EXPECT_TRUE(w->buttons->activeSelf());
  EXPECT_FALSE(ButtonShown(w, "+HP/Restart"));
  EXPECT_TRUE(ButtonShown(w, "Next"));
}

TEST_F(ResultScreensTest, ButtonsToScenesThatDoNotExistAreHidden) {
  const LevelLookup kept = LevelLookup::Default();
  LevelLookup table;
  table.levelDict = {{0, "m_Level_What", {1, 2, 3, 4}}, {1, "m_Next_Test_1", {1, 2, 3, 4}}};
  LevelLookup::SetDefault(table);
  Scenes::Unregister(GameManager::MISSION_SELECT_SCENE);
  Scenes::Unregister("m_Credits");
  WinOverlay* w = BuildWin();
  gm->SetLevelId(1);  // the last level of the table: the credits come next
  data->UnlockLevel(2);
  Run(1);
  w->TriggerWinOverlay(false);
  Run(3 * kPerSecond);
  EXPECT_TRUE(w->buttons->activeSelf());
  EXPECT_FALSE(ButtonShown(w, "Back To Map")) << "no map scene";
  EXPECT_FALSE(ButtonShown(w, "Next")) << "no credits scene";
  EXPECT_TRUE(ButtonShown(w, "+HP/Restart"));
  LogCapture log;
  const int32_t attempted = data->GetLastLevelAttemptedIndex(true);
  WinOverlay::GoToNextLevel(*world);
  Run(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene not found: m_Credits"));
  EXPECT_EQ(data->GetLastLevelAttemptedIndex(true), attempted) << "the save is left as it was";

  // With level 2 still locked as well, restarting is the one way on that is left.
  world->Destroy(&w->gameObject());
  Run(1);
  data->playerData()->_levelTime.Clear();
  ASSERT_EQ(data->GetLevelStatus(2), LevelStatus::Locked);
  WinOverlay* again = BuildWin();
  Run(1);
  again->TriggerWinOverlay(false);
  Run(3 * kPerSecond);
  EXPECT_TRUE(ButtonShown(again, "+HP/Restart")) << "never a win screen without a button";
  EXPECT_FALSE(ButtonShown(again, "Next"));
  EXPECT_FALSE(ButtonShown(again, "Back To Map"));
  LevelLookup::SetDefault(kept);
}

TEST_F(ResultScreensTest, NextGoesOnToTheNextLevelOfTheTableAndTheCreditsAfterTheLast) {
  // The default table is shared by the whole process, so it is kept here and put back at the end
  // of the test.
  const LevelLookup kept = LevelLookup::Default();
  LevelLookup table;
  table.levelDict = {{0, "m_Level_What", {1, 2, 3, 4}}, {1, "m_Next_Test_1", {1, 2, 3, 4}}, {2, "m_Next_Test_2", {1, 2, 3, 4}}};
  LevelLookup::SetDefault(table);
  Scenes::Register("m_Next_Test_2", [](World&) {});
  Scenes::Register(LevelLoadingSequence::SCENE, LevelLoadingSequence::BuildScene);
  gm->SetLevelId(1);
  WinOverlay::GoToNextLevel(*world);
  Run(1);
  EXPECT_EQ(world->activeScene(), LevelLoadingSequence::SCENE);
  // Looked up again in the World and not taken from the fixture's pointer, since the scene has
  // changed in between.
  ASSERT_NE(world->Find<DataManager>(), nullptr);
  EXPECT_EQ(world->Find<DataManager>()->GetLastLevelAttemptedIndex(true), 2) << "the loading scene plays level 2";
  // The last level of the table leads to the credits (in a world of its own: the loading
  // scene above is on its way to level 2).
  Scenes::Register("m_Credits", [](World&) {});
  // From here on data, ticks and gm point into the destroyed World and must not be used.
  world.reset();  // one World at a time
  world = std::make_unique<World>(Frames());
  GameObject* g = world->CreateObject("GameManager");
  g->SetActive(false);
  g->AddComponent<GameManager>()->SetLevelId(2);
  g->SetActive(true);
  WinOverlay::GoToNextLevel(*world);
  Run(1);
  EXPECT_EQ(world->activeScene(), "m_Credits");
  LevelLookup::SetDefault(kept);
}

// Next during a rental: on to the next level with one fight fewer, or, from the last rented
// fight, to the map, which says the rental is over.
TEST_F(ResultScreensTest, NextUsesARentedFightAndTheLastOneLeadsToTheMap) {
  struct Case {
    int32_t count;
    const char* scene;
  };
  for (const Case& c : std::vector<Case>{{3, LevelLoadingSequence::SCENE}, {1, GameManager::MISSION_SELECT_SCENE}}) {
    SCOPED_TRACE(c.count);
    BuildFight();
    gm->SetLevelId(1);
    data->RentMovement(PlayerMovementType::Dash, c.count);
    WinOverlay::GoToNextLevel(*world);
    EXPECT_EQ(data->GetRentalCount(), c.count - 1);
    Run(1);
    EXPECT_EQ(world->activeScene(), c.scene);
  }
}

TEST_F(ResultScreensTest, TheCampaignsLastLevelWonBeforeTheCreditsShowsOnlyContinue) {
  Scenes::Register("m_Credits", [](World&) {});
  for (bool seen : {true, false}) {  // the credits scene ends the test
    SCOPED_TRACE(seen ? "credits seen" : "credits not seen");
    authoredClicks = 0;
    WinOverlay* w = BuildWin();
    gm->SetLevelId(*LevelRoad::LastCampaignLevel(LevelLookup::Default()));
    data->SetHasSeenCredits(seen);
    data->UnlockLevel(2);
    Run(1);
    w->TriggerWinOverlay(false);
    Run(3 * kPerSecond);
    EXPECT_TRUE(ButtonShown(w, "Back To Map"));
    EXPECT_EQ(ButtonShown(w, "+HP/Restart"), seen);
    EXPECT_EQ(ButtonShown(w, "Next"), seen);
    GameObject* back = Button_(w, "Back To Map");
    back->GetComponent<Button>()->onClick.Invoke();
    if (!seen) {
      EXPECT_EQ(back->GetComponentInChildren<Text>()->text(), world->Service<Localization>().Get("UI Text", "Continue"));
      EXPECT_EQ(authoredClicks, 0) << "the authored action is replaced";
      EXPECT_EQ(data->GetLastLevelAttemptedIndex(false), WinOverlay::CREDITS_LEVEL_INDEX);
      Run(1);
      EXPECT_EQ(world->activeScene(), "m_Credits");
    } else {
      EXPECT_EQ(authoredClicks, 1);
    }
    if (seen) {
      world->Destroy(&w->gameObject());
      Run(1);
    }
  }
}

TEST_F(ResultScreensTest, OnlyTheCampaignsLastLevelLeadsToTheCreditsAndOnlyUntilTheyAreSeen) {
  const LevelLookup kept = LevelLookup::Default();
  LevelLookup table;
  for (int32_t id : {0, 1, 3, 101, 102}) table.levelDict.push_back({id, "m_Level_" + std::to_string(id), {1, 2, 3, 4}});
  LevelLookup::SetDefault(table);
  Scenes::Register("m_Credits", [](World&) {});
  struct Case {
    int32_t level;
    bool seen;
    bool credits;      // the win screen's credits variant
    std::string next;  // where "Next" leads
  } cases[] = {
      {3, false, true, LevelRoad::CREDITS_SCENE},
      {3, true, false, LevelRoad::MAP_SCENE},     // a later win goes to the map
      {102, false, false, LevelRoad::MAP_SCENE},  // the table's last row is a module tutorial
      {101, false, false, LevelRoad::MAP_SCENE},
      {1, false, false, LevelLoadingSequence::SCENE},
      {0, false, false, LevelLoadingSequence::SCENE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.seen ? ", credits seen" : ""));
    gm->SetLevelId(c.level);
    data->SetHasSeenCredits(c.seen);
    EXPECT_EQ(WinOverlay::LeadsToCredits(*world), c.credits);
    EXPECT_EQ(WinOverlay::NextScene(*world), c.next);
  }
  LevelLookup::SetDefault(kept);
}

TEST_F(ResultScreensTest, AfterAReviveTheExitButtonShowsOnlyItsFirstPart) {
  GameObject* ship = world->CreateObject("Player");
  ship->SetTag("Player");
  auto* hp = ship->AddComponent<PlayerHP>();
  for (bool revived : {false, true}) {
    SCOPED_TRACE(revived ? "revived" : "not revived");
    // A revive is not undone, so the pass without one has to run first.
    if (revived) hp->Revive();
    GameObject* root = world->CreateObject("Lose");
    auto* lose = root->AddComponent<UI_DeathOverlayActivation>();
    lose->bg = Node("Bg", root);
    lose->exitButton = Node("Exit", root);
    // The order of creation matters: the check below takes children()[1] to be the revive part.
    GameObject* first = Node("Map", lose->exitButton.get(), true);
    auto* rt = first->AddComponent<RectTransform>();
    rt->anchorMin = {0.5f, 0};
    Node("Revive", lose->exitButton.get(), true);
    GameObject* bar = Node("Progress", root);
    lose->bossPercentage = Label(bar);
    lose->fightProgress = &lose->bossPercentage->gameObject();
    Run(1);
    lose->StartRoutine(lose->Activate(false));
    Run(kPerSecond * 2);
    EXPECT_TRUE(lose->exitButton->activeSelf());
    EXPECT_EQ(lose->exitButton->children()[1]->activeSelf(), !revived);
    // With its neighbour hidden, the remaining part is widened by moving its left anchor from the
    // middle, 0.5, to the edge, 0.
    EXPECT_EQ(rt->anchorMin.x, revived ? 0.0f : 0.5f);
    EXPECT_EQ(lose->bossPercentage->text(), "0%") << "no boss health in the scene";
    lose->Deactivate();
    EXPECT_FALSE(lose->exitButton->activeSelf());
    world->Destroy(root);
    Run(1);
  }
}

TEST_F(ResultScreensTest, TheReviveCountdownHoldsWhileTheDialogIsOpen) {
  // The template has to be registered before Find can return it for the copy.
  ModalWindowPanel::RegisterTemplate();
  GameObject* panelObj = Instantiate(*Templates::Find("ModalWindowPanel"));
  auto* panel = panelObj->GetComponentInChildren<ModalWindowPanel>(true);
  ASSERT_NE(panel, nullptr);
  GameObject* root = world->CreateObject("Revive");
  auto* revive = root->AddComponent<UI_ReviveScreen>();
  revive->bg = Node("Bg", root);
  revive->loadingBar = Node("Bar", root, true);
  revive->modalPanel = panel;
  Run(2);
  // The countdown stands still while the panel is active, so the panel is switched off before the
  // screen is triggered.
  panel->gameObject().SetActive(false);
  revive->TriggerReviveScreen();
  // 4 * 0.2 s * 64 is 51.2, cut to 51, plus 2 spare frames. The countdown has barely begun by
  // then.
  Run(static_cast<int>(4 * 0.2f * kPerSecond) + 2);  // the pieces appear
  EXPECT_NEAR(revive->timer(), revive->timeToRevive, 0.05f);
  Run(6 * kPerSecond);
  // Six seconds on, 4 of 10 are left, and the bar's x scale is that share, 0.4.
  ASSERT_NEAR(revive->timer(), 4.0f, 0.05f);
  EXPECT_NEAR(revive->loadingBar->transform().localScale().x, 0.4f, 0.01f);
  panel->gameObject().SetActive(true);  // the revive question is open
  // Twenty seconds is more than the whole countdown, so the timer would reach 0 here if it were
  // not held.
  Run(20 * kPerSecond);
  EXPECT_NEAR(revive->timer(), 4.0f, 0.05f) << "held under the dialog";
  EXPECT_TRUE(revive->bg->activeSelf());
  panel->gameObject().SetActive(false);  // "No"
  Run(2 * kPerSecond);
  EXPECT_NEAR(revive->timer(), 2.0f, 0.05f) << "resumed where it stood";
  // Three seconds against the 2 that are left: the timer stops at exactly 0 and does not go below
  // it.
  Run(3 * kPerSecond);
  EXPECT_EQ(revive->timer(), 0.0f);
  EXPECT_FALSE(revive->bg->activeSelf()) << "run out: the loss screen instead";
}

TEST_F(ResultScreensTest, TheAttemptCaptionShowsTheNumberAndFadesOut) {
  GameObject* obj = world->CreateObject("Attempts");
  Text* text = obj->AddComponent<Text>();
  auto* tracker = obj->AddComponent<UI_AttemptTracker>();
  Run(1);
  EXPECT_EQ(text->color.a, 0.0f);
  tracker->DisplayAttempts(7);
  EXPECT_NE(text->text().find('7'), std::string::npos) << text->text();
  EXPECT_EQ(text->color.a, 1.0f);
  // 96 frames, or 1.5 s; the product comes first, as 3 / 2 alone would be 1 in integers. Over a 3
  // s fade this is the halfway point: cubic-in has gone 0.5 cubed, 0.125, so alpha is near 0.875,
  // where a linear fade would be at 0.5.
  Run(kPerSecond * 3 / 2);
  EXPECT_GT(text->color.a, 0.5f) << "cubic-in: slow at first";
  Run(kPerSecond * 3 / 2 + 2);
  EXPECT_EQ(text->color.a, 0.0f);
}

}  // namespace
}  // namespace rr::test
