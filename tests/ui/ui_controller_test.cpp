// The UI event bus: every event reaches the one operation of its piece with its argument,
// unknown names are logged and touch nothing, missing pieces are a warning, one controller per
// scene, and the revive offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/AdManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

using Calls = std::vector<std::string>;

// One HUD piece of every kind, each writing down what it was asked.
struct PlayerHp : Component, PlayerHpPiece {
  // Not owned. It points at the test's list and must be set before the first event, because each
  // method writes through it unchecked.
  Calls* log = nullptr;
  void Show() override { log->push_back("hp.Show"); }
  void Hide() override { log->push_back("hp.Hide"); }
  void HideFast() override { log->push_back("hp.HideFast"); }
  void Disable() override { log->push_back("hp.Disable"); }
  void UpdateDisplayedHp(int hp) override { log->push_back("hp.UpdateDisplayedHp " + std::to_string(hp)); }
  void TeaseHpRegen() override { log->push_back("hp.TeaseHpRegen"); }
  void TeaseHpRegenStop() override { log->push_back("hp.TeaseHpRegenStop"); }
  void Dash(bool on) override { log->push_back(std::string("hp.Dash ") + (on ? "true" : "false")); }
};
// std::to_string prints floats with six decimals, which is why the expected entries read like
// "0.250000".
struct PlayerDash : Component, PlayerDashPiece {
  Calls* log = nullptr;
  void UpdateValue(float v) override { log->push_back("dash.UpdateValue " + std::to_string(v)); }
  void UpdateAlpha(float v) override { log->push_back("dash.UpdateAlpha " + std::to_string(v)); }
  void UpdatePosition(float x, float y) override {
    log->push_back("dash.UpdatePosition " + std::to_string(x) + " " + std::to_string(y));
  }
};
struct PlayerReverse : Component, PlayerReversePiece {
  Calls* log = nullptr;
  void EnableBar() override { log->push_back("reverse.EnableBar"); }
  void SetFill(float v) override { log->push_back("reverse.SetFill " + std::to_string(v)); }
};
// The prefix tells this Show and Hide from those of the other pieces. LateBar further down derives
// from this struct and reuses its logging.
struct BossHp : Component, BossHpPiece {
  Calls* log = nullptr;
  void UpdateBossDisplayHP(float v) override { log->push_back("boss.UpdateBossDisplayHP " + std::to_string(v)); }
  void BurstHP() override { log->push_back("boss.BurstHP"); }
  void Show() override { log->push_back("boss.Show"); }
  void Hide() override { log->push_back("boss.Hide"); }
  void ShowInstant() override { log->push_back("boss.ShowInstant"); }
  void HideInstant() override { log->push_back("boss.HideInstant"); }
  void SetMaxHp(float hp) override { log->push_back("boss.SetMaxHp " + std::to_string(hp)); }
};
// One component plays seven pieces, so the controller has to find each by its interface and not by
// a separate object.
struct Overlays : Component,
                  BossNamePiece,
                  PauseButtonPiece,
                  AttemptTrackerPiece,
                  RentalCounterPiece,
                  WinOverlayPiece,
                  LoseOverlayPiece,
                  ReviveScreenPiece {
  Calls* log = nullptr;
  void SetBossName(int id) override { log->push_back("name.SetBossName " + std::to_string(id)); }
  void Show() override { log->push_back("pause.Show"); }
  void Hide() override { log->push_back("pause.Hide"); }
  void DisplayAttempts(int n) override { log->push_back("attempts.DisplayAttempts " + std::to_string(n)); }
  void Reminder(int n) override { log->push_back("rental.Reminder " + std::to_string(n)); }
  void TriggerAnimation(int n) override { log->push_back("rental.TriggerAnimation " + std::to_string(n)); }
  void TriggerWinOverlay(bool t) override { log->push_back(std::string("win.TriggerWinOverlay ") + (t ? "true" : "false")); }
  // Logs once at the start and once after a frame, so a test can tell a routine that was merely
  // started from one that was carried on.
  Routine Activate(bool t) override {
    log->push_back(std::string("lose.Activate ") + (t ? "true" : "false"));
    co_await NextFrame();
    log->push_back("lose.Activate done");
  }
  // This single override answers for the lose overlay and the revive screen alike, hence the
  // neutral prefix.
  void Deactivate() override { log->push_back("overlay.Deactivate"); }
  void TriggerReviveScreen() override { log->push_back("revive.TriggerReviveScreen"); }
};

// Builds a HUD with a piece for each kind of event, all writing to the one list in calls, so the
// order of calls across pieces can be checked too.
class BusTest : public ::testing::Test {
 protected:
  BusTest() {
    hud = w.CreateObject("HUD");
    // The HUD stays inactive while it is put together and is switched on last, when the pieces,
    // the controller and its two references are all in place.
    hud->SetActive(false);
    GameObject* playerUI = w.CreateObject("Player UI", hud);
    GameObject* bossUI = w.CreateObject("Boss UI", hud);
    playerUI->AddComponent<PlayerHp>()->log = &calls;
    playerUI->AddComponent<PlayerDash>()->log = &calls;
    playerUI->AddComponent<PlayerReverse>()->log = &calls;
    bossUI->AddComponent<BossHp>()->log = &calls;
    w.CreateObject("Overlays", hud)->AddComponent<Overlays>()->log = &calls;
    ui = hud->AddComponent<UIController>();
    ui->playerUI = playerUI;
    ui->bossUI = bossUI;
    hud->SetActive(true);
  }
  World w;
  GameObject* hud = nullptr;
  UIController* ui = nullptr;
  Calls calls;
};

TEST_F(BusTest, EveryEventReachesItsOperation) {
  struct Case {
    const char* event;
    UIValue value;
    Calls expected;
  };
  // Each value is written with the exact type its operation takes: int32_t, float, bool or
  // Vector2. playerHp is the one event that makes two calls, and their order counts: the
  // regeneration tease stops before the new health is shown.
  const std::vector<Case> cases = {
      {"playerHpShow", {}, {"hp.Show"}},
      {"playerHpHide", {}, {"hp.Hide"}},
      {"playerHpHideFast", {}, {"hp.HideFast"}},
      {"disablePlayerHP", {}, {"hp.Disable"}},
      {"playerHp", int32_t{2}, {"hp.TeaseHpRegenStop", "hp.UpdateDisplayedHp 2"}},
      {"playerHpTeaseStart", {}, {"hp.TeaseHpRegen"}},
      {"playerHpTeaseStop", {}, {"hp.TeaseHpRegenStop"}},
      {"playerDashHealth", true, {"hp.Dash true"}},
      {"playerDashEnergy", 0.25f, {"dash.UpdateValue 0.250000"}},
      {"playerDashEnergyAlpha", 0.5f, {"dash.UpdateAlpha 0.500000"}},
      {"playerDashEnergyPosition", Vector2{3, -4}, {"dash.UpdatePosition 3.000000 -4.000000"}},
      {"enableReverseChargeBar", {}, {"reverse.EnableBar"}},
      {"setReverseChargeValue", 0.75f, {"reverse.SetFill 0.750000"}},
      {"bossHp", 0.5f, {"boss.UpdateBossDisplayHP 0.500000"}},
      {"bossHpBurst", {}, {"boss.BurstHP"}},
      {"bossHpShow", {}, {"boss.Show"}},
      {"bossHpHide", {}, {"boss.Hide"}},
      {"bossHpShowInstant", {}, {"boss.ShowInstant"}},
      {"bossHpHideInstant", {}, {"boss.HideInstant"}},
      {"bossSetName", int32_t{3}, {"name.SetBossName 3"}},
      {"showPauseButton", {}, {"pause.Show"}},
      {"hidePauseButton", {}, {"pause.Hide"}},
      {"showAttemptCounter", int32_t{7}, {"attempts.DisplayAttempts 7"}},
      {"showRentalCounter", int32_t{4}, {"rental.Reminder 4"}},
      {"reduceRentalCounter", int32_t{3}, {"rental.TriggerAnimation 3"}},
      {"winOverlayActivate", true, {"win.TriggerWinOverlay true"}},
      {"loseOverlayActivate", false, {"lose.Activate false"}},
      {"loseOverlayDeactivate", {}, {"overlay.Deactivate"}},
      {"reviveOverlayActivate", {}, {"revive.TriggerReviveScreen"}},
      {"reviveOverlayDeactivate", {}, {"overlay.Deactivate"}},
  };
  // Guards the table's completeness: an event added to or dropped from it has to change this
  // number as well.
  ASSERT_EQ(cases.size(), 30u);
  // Capturing starts after the HUD is built, so the later check for zero lines covers the events
  // alone.
  LogCapture log;
  for (const Case& c : cases) {
    // Cleared for each case, so an extra call to any piece makes the comparison fail.
    calls.clear();
    // No expected entry holds 99, so an event that passed on the third argument in place of its
    // value would show up.
    ui->TriggerUIEvent(c.event, c.value, int32_t{99});
    EXPECT_EQ(calls, c.expected) << c.event;
  }
  EXPECT_EQ(log.lines().size(), 0u);
  // The lose overlay's activation is a routine of the controller: it goes on next frame.
  calls.clear();
  // No frame ran during the loop, so the routine started by loseOverlayActivate is still waiting
  // here, even though loseOverlayDeactivate came after it. This frame lets it finish.
  w.Frame();
  EXPECT_EQ(calls, Calls{"lose.Activate done"});
  // A direct method, not an event; the boss piece receives the 250 as a float.
  ui->SetMaxBossHP(250);
  EXPECT_EQ(calls.back(), "boss.SetMaxHp 250.000000");
}

TEST_F(BusTest, UnknownNamesAreLoggedAndTouchNothing) {
  LogCapture log;
  // Names must match exactly: a capital first letter, a different last letter case and a trailing
  // space are each enough to make a name unknown.
  for (const char* name : {"PlayerHpShow", "", "bossHP", "playerHpShow "}) {
    ui->TriggerUIEvent(name);
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("UNKNOWN UI_EVENT: ") + name)) << name;
  }
  EXPECT_TRUE(calls.empty());
}

TEST(UIControllerTest, AMissingPieceIsAWarningOnceAndAPieceMadeLaterIsFound) {
  World w;
  // This controller has neither pieces nor references, so the boss event finds nothing to call.
  auto* ui = w.CreateObject("HUD")->AddComponent<UIController>();
  LogCapture log;
  ui->TriggerUIEvent("bossHpBurst");
  ui->TriggerUIEvent("bossHpBurst");
  // Two events missed the same piece, but only the first is reported; otherwise an event sent
  // every frame would flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no UI_BossHP in the HUD"));

  Calls calls;
  // Registers itself under the piece's interface, which is how the controller can reach it outside
  // the HUD. Two lookups have already failed by now, so a miss must not be remembered as final.
  // OnCreate leaves log alone, as that is set only after AddComponent returns.
  struct LateBar : BossHp {
    void OnCreate() override { RegisterAs<BossHpPiece>(); }
  };
  w.CreateObject("Elsewhere")->AddComponent<LateBar>()->log = &calls;
  ui->TriggerUIEvent("bossHpBurst");
  EXPECT_EQ(calls, Calls{"boss.BurstHP"});
}

TEST(UIControllerTest, ASecondControllerDestroysItsOwnObject) {
  World w;
  Calls calls;
  GameObject* first = w.CreateObject("HUD");
  first->SetActive(false);
  GameObject* bossUI = w.CreateObject("Boss UI", first);
  bossUI->AddComponent<BossHp>()->log = &calls;
  // Only the first HUD has a boss piece, so an entry in calls proves which controller handled the
  // event.
  first->AddComponent<UIController>()->bossUI = bossUI;
  first->SetActive(true);
  GameObject* second = w.CreateObject("HUD 2");
  second->AddComponent<UIController>();
  // The second object is looked for only after a frame has passed, which gives its destruction
  // time to take effect.
  w.Frame();
  EXPECT_EQ(w.FindObject("HUD 2"), nullptr);
  // Fatal on failure, because the next line dereferences the pointer. It must still lead to the
  // first controller after the second is gone.
  ASSERT_NE(UIController::_, nullptr);
  UIController::_->TriggerUIEvent("bossHpShow");
  EXPECT_EQ(calls, Calls{"boss.Show"});
}

TEST(UIControllerTest, ReviveOfferAndStack) {
  struct Ads : IAdProvider {
    std::string placement;
    void LoadRewardVideo(const std::string&, Action, Action) override {}
    void ShowRewardVideo() override {}
    Routine LoadAndShowRewardVideo(std::string p, Action done, Action) override {
      placement = p;
      co_await NextFrame();
      done();
    }
    bool IsInitialized() override { return true; }
    bool HasFailed() override { return false; }
  };
  struct Fight : Component, ReviveTarget {
    int revives = 0;
    void OnCreate() override { RegisterAs<ReviveTarget>(); }
    void ReviveGame() override { ++revives; }
    void LoseAfterFailedRevive() override { ADD_FAILURE() << "the video was watched"; }
  };
  World w;
  Calls calls;
  ModalWindowPanel::RegisterTemplate();
  GameObject* hud = w.CreateObject("HUD");
  hud->SetActive(false);
  w.CreateObject("Overlays", hud)->AddComponent<Overlays>()->log = &calls;
  Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE), hud);
  auto* ui = hud->AddComponent<UIController>();
  hud->SetActive(true);
  AdManager::AddTo(w);
  auto provider = std::make_unique<Ads>();
  Ads* ads = provider.get();
  w.Find<AdManager>()->adProvider = std::move(provider);
  auto* fight = w.CreateObject("GameManager")->AddComponent<Fight>();
  ASSERT_TRUE(ui->modalWindowPanel) << "found among the children, inactive included";

  ui->ShowReviveAdPopUp();
  ModalWindowPanel& panel = *ui->modalWindowPanel;
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_FALSE(panel.headerArea->activeSelf()) << "no title";
  EXPECT_EQ(panel.message().entry(), (LocalizedString{"UI Text", "Revive Ad Pop Up"}));
  EXPECT_EQ(panel.confirmLabel().entry(), (LocalizedString{"UI Text", "Yes"}));
  EXPECT_EQ(panel.declineLabel().entry(), (LocalizedString{"UI Text", "No"}));
  EXPECT_TRUE(panel.declineButton->gameObject().activeSelf());

  panel.Decline();
  EXPECT_TRUE(calls.empty()) << "declining changes nothing";
  ui->ShowReviveAdPopUp();
  panel.Confirm();
  EXPECT_EQ(calls, Calls{"overlay.Deactivate"});
  EXPECT_EQ(ads->placement, "146");
  w.Frame();
  w.Frame();
  EXPECT_EQ(fight->revives, 1);

  GameObject* lost = w.CreateObject("Boss Text");
  lost->transform().SetPosition({3, 4, 0});
  ui->AddToStack(lost);
  EXPECT_EQ(lost->parent(), hud);
  EXPECT_EQ(lost->transform().position(), (Vector3{3, 4, 0}));
}

}  // namespace
}  // namespace rr::test
