// The result screens of a real level (level 1 of the game's assets, played idle until the ship
// dies): the revive offer through the advertisement manager, a video that cannot be shown
// bringing the loss screen back, and the loss and win buttons.
#include <gtest/gtest.h>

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
#include "platform/ui/Button.h"
#include "player/PlayerHP.h"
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
  EXPECT_NEAR(world->FindObjectOfType<TickManager>()->TotalTime(), clock + 1.0f, 0.05f) << "the fight clock runs";
  EXPECT_FALSE(log.Contains("no advertisement service"));
}

TEST_F(ResultFlowTest, AVideoThatCannotBeShownBringsTheLossScreenBack) {
  world->Find<AdManager>()->adProvider = std::make_unique<NoVideos>();
  LogCapture log;
  ReviveWithYes();
  Run(2 * kPerSecond);
  EXPECT_TRUE(LossShown());
  EXPECT_TRUE(lose()->restartButton->activeInHierarchy());
  EXPECT_TRUE(lose()->exitButton->activeInHierarchy());
  EXPECT_NE(gm()->gameState, GameState::Active) << "still lost";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "GameManager: the revive video could not be shown; the loss screen instead"));
}

}  // namespace
}  // namespace rr::test
