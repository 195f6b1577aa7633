// The result screens of a real level (level 1 of the game's assets, played idle until the ship
// dies): the revive offer through the advertisement manager, a video that cannot be shown
// bringing the loss screen back, and the loss and win buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "fight/GameManager.h"
#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "fight/UI_DeathOverlayActivation.h"
#include "fight/UI_ReviveScreen.h"
#include "online/AdManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Scene.h"
#include "player/PlayerHP.h"
#include "progress/DataManager.h"
#include "progress/SaveTestKit.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

constexpr float kDt = 1.0f / 60;  // seconds
constexpr int kPerSecond = 60;    // frames

// A platform whose videos never load.
struct NoVideos : IAdProvider {
  void LoadRewardVideo(const std::string&, Action, Action) override {}
  void ShowRewardVideo() override {}
  Routine LoadAndShowRewardVideo(std::string, Action, Action failed) override {
    co_await NextFrame();
    failed();
  }
  bool IsInitialized() override { return true; }
  bool HasFailed() override { return false; }
};

class ResultFlowTest : public TempDataDir {
 protected:
  void SetUp() override {
    TempDataDir::SetUp();
    WorldOptions o;
    o.fixedFrameTime = kDt;
    world = std::make_unique<World>(o);
    MoveRegistry::Clear();
    RegisterGameMoves();
    app::RegisterGameScenes();
    ASSERT_TRUE(world->LoadSceneNow("m_Level_1"));
  }
  void TearDown() override {
    world.reset();
    MoveRegistry::Clear();
    TempDataDir::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done, int limit = 120 * kPerSecond) {
    for (int i = 0; i < limit && !done(); ++i) world->Frame();
    return done();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }
  UI_ReviveScreen* revive() const { return world->FindObjectOfType<UI_ReviveScreen>(true); }
  UI_DeathOverlayActivation* lose() const { return world->FindObjectOfType<UI_DeathOverlayActivation>(true); }
  ModalWindowPanel* dialog() const { return world->Find<UIController>()->modalWindowPanel.get(); }
  GameManager* gm() const { return world->Find<GameManager>(); }
  bool LossShown() const { return lose()->bg->activeInHierarchy(); }
  bool ReviveOffered() const { return revive()->reviveBtn->gameObject().activeInHierarchy(); }

  /// Plays idle until the revive offer is up, skips it and waits for the loss screen's buttons.
  void LoseAndSkip() {
    ASSERT_TRUE(RunUntil([&] { return ReviveOffered(); })) << "the idle ship dies in level 1";
    GameObject* skip = world->FindObject("Skip");
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<Button>()->Press();
    ASSERT_TRUE(RunUntil([&] { return lose()->restartButton->activeInHierarchy(); }, 5 * kPerSecond));
    Run(kPerSecond);
  }
  int Deaths() { return world->Find<DataManager>()->GetLevelDeaths(1); }

  /// Plays idle until the revive offer is up, presses Revive and answers "Yes".
  void ReviveWithYes() {
    ASSERT_TRUE(RunUntil([&] { return ReviveOffered(); })) << "the idle ship dies in level 1";
    revive()->reviveBtn->Press();
    ASSERT_TRUE(dialog()->gameObject().activeInHierarchy()) << "the revive question";
    dialog()->confirmButton->Press();
  }

  std::unique_ptr<World> world;
};

TEST_F(ResultFlowTest, ReviveYesPlaysTheVideoAndTheFightGoesOn) {
  LogCapture log;
  ReviveWithYes();
  Run(2 * kPerSecond);
  EXPECT_EQ(gm()->gameState, GameState::Active);
  EXPECT_FALSE(LossShown());
  EXPECT_FALSE(ReviveOffered());
  EXPECT_TRUE(world->FindWithTag("Player")->GetComponent<PlayerHP>()->HasRevived());
  const float clock = world->FindObjectOfType<TickManager>()->TotalTime();
  Run(kPerSecond);
  // Running, not frozen: the level's own moves (a phase change on the way) may hold it a moment.
  EXPECT_GT(world->FindObjectOfType<TickManager>()->TotalTime(), clock + 0.5f) << "the fight clock runs";
  EXPECT_LE(world->FindObjectOfType<TickManager>()->TotalTime(), clock + 1.0f + 0.05f);
  EXPECT_FALSE(log.Contains("no advertisement service"));
}

TEST_F(ResultFlowTest, AVideoThatCannotBeShownBringsTheLossScreenBack) {
  world->Find<AdManager>()->adProvider = std::make_unique<NoVideos>();
  LogCapture log;
  ReviveWithYes();
  Run(2 * kPerSecond);
  EXPECT_TRUE(LossShown());
  EXPECT_TRUE(lose()->restartButton->activeInHierarchy());
  EXPECT_NE(gm()->gameState, GameState::Active) << "still lost";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "GameManager: the revive video could not be shown; the loss screen instead"));
}

// Where a text is drawn: its laid-out lines, centred in its rectangle, in screen pixels.
Rect Drawn(Text& text) {
  const RectTransform* rt = text.gameObject().GetComponent<RectTransform>();
  const Vector2 c = rt->rect().center(), half = text.preferredSize() * 0.5f;
  const Vector2 a = rt->localToScreen()(c - half), b = rt->localToScreen()(c + half);
  const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {lo, hi - lo};
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_F(ResultFlowTest, TheCaptionOverTheNumberSaysProgressAndStaysClearOfIt) {
  for (const char* code : {"en", "zh-CN"}) {
    SCOPED_TRACE(code);
    Localization& texts = world->Service<Localization>();
    ASSERT_TRUE(texts.SelectLocale(code));
    const std::string caption = texts.Get("UI Text", "Fight Progress");
    EXPECT_EQ(caption, std::string(code) == "en" ? "Fight progress" : "战斗进度");
    if (std::string(code) == "en") {
      ASSERT_TRUE(RunUntil([&] { return ReviveOffered(); }));
    } else {
      world->FindObject("Skip")->GetComponent<Button>()->Press();
      ASSERT_TRUE(RunUntil([&] { return lose()->restartButton->activeInHierarchy(); }, 5 * kPerSecond));
    }
    GameObject* screen = std::string(code) == "en" ? &revive()->gameObject() : &lose()->gameObject();
    Text* number = std::string(code) == "en" ? revive()->bossPercentage.get() : lose()->bossPercentage.get();
    Text* label = nullptr;
    for (Text* t : screen->GetComponentsInChildren<Text>())
      if (t->text() == caption) label = t;
    ASSERT_NE(label, nullptr) << "the caption shows the progress text";
    EXPECT_NE(number->text().find('%'), std::string::npos) << number->text();
    EXPECT_FALSE(Overlap(Drawn(*label), Drawn(*number)));
  }
}

TEST_F(ResultFlowTest, WithoutAMapTheLossScreenOffersRestartOnlyAndItActsOnce) {
  Scenes::Unregister(GameManager::MISSION_SELECT_SCENE);
  LoseAndSkip();
  EXPECT_FALSE(lose()->exitButton->activeInHierarchy()) << "no way to a map that is not there";
  ASSERT_EQ(Deaths(), 1) << "the attempt of this fight";

  // What the Map button did: the switch fails, and neither the save nor the scene changes.
  LogCapture log;
  gm()->GoToMissionSelect();
  Run(kPerSecond);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene not found: m_MissionSelect"));
  EXPECT_EQ(Deaths(), 1);
  EXPECT_EQ(world->activeScene(), "m_Level_1");

  // Four clicks on Restart: one more attempt, one reload.
  Button* restart = lose()->restartButton->GetComponent<Button>();
  for (int i = 0; i < 4; ++i) restart->Press();
  EXPECT_EQ(Deaths(), 2);
  EXPECT_FALSE(restart->isInteractable()) << "the screen takes no more presses";
  ASSERT_TRUE(RunUntil([&] { return gm() && gm()->started() && !LossShown(); }, 5 * kPerSecond));
  EXPECT_EQ(Deaths(), 2);
}

TEST_F(ResultFlowTest, WithAMapTheExitButtonLeadsThereOnce) {
  Scenes::Register(GameManager::MISSION_SELECT_SCENE, [](World& w) { w.CreateObject("Map"); });
  LoseAndSkip();
  Button* exit = lose()->exitButton->GetComponent<Button>();
  ASSERT_TRUE(exit->gameObject().activeInHierarchy());
  exit->Press();
  exit->Press();
  EXPECT_EQ(Deaths(), 2);
  ASSERT_TRUE(RunUntil([&] { return world->activeScene() == GameManager::MISSION_SELECT_SCENE; }, 2 * kPerSecond));
  Scenes::Unregister(GameManager::MISSION_SELECT_SCENE);
  // The fight scene's data manager wrote the save as it went.
  world.reset();
  World reader;
  EXPECT_EQ(reader.CreateObject("DataManager")->AddComponent<DataManager>()->GetLevelDeaths(1), 2);
}

}  // namespace
}  // namespace rr::test
