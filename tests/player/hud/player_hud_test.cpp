// The player's HUD through the UI event bus: one hit-point module per "playerHp" event, the
// no-heal blink at full health, the dash read-out's number and fades, the reverse bar's fill.
#include <gtest/gtest.h>

#include "fight/FightInterfaces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/hud/UI_PlayerHP.h"
#include "player/hud/UI_PlayerHealthModule.h"
#include "player/hud/UI_Player_Dash.h"
#include "player/hud/UI_Player_Reverse.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

// 1/16 s, exact in binary, so 16 frames are exactly one second and animation times add up without
// rounding.
constexpr float kDt = 0.0625f;

class PlayerHudTest : public ::testing::Test {
 protected:
  // The HUD is built switched off and turned on only once its pieces exist and the controller
  // knows `playerUI`. The closing frame lets everything start before a test sends its first event.
  PlayerHudTest() : world(Options()) {
    UI_PlayerHP::RegisterTemplate(3);
    UI_Player_Dash::RegisterTemplate();
    UI_Player_Reverse::RegisterTemplate();
    GameObject* hud = world.CreateObject("HUD");
    hud->SetActive(false);
    hud->AddComponent<Canvas>();
    GameObject* playerUI = world.CreateObject("Player UI", hud);
    // Find's result is dereferenced directly, so the templates must be registered first, as they
    // are above.
    row = Instantiate(*Templates::Find(UI_PlayerHP::TEMPLATE), playerUI)->GetComponent<UI_PlayerHP>();
    dash = Instantiate(*Templates::Find(UI_Player_Dash::TEMPLATE), playerUI)->GetComponent<UI_Player_Dash>();
    reverse = Instantiate(*Templates::Find(UI_Player_Reverse::TEMPLATE), playerUI)->GetComponent<UI_Player_Reverse>();
    ui = hud->AddComponent<UIController>();
    ui->playerUI = playerUI;
    hud->SetActive(true);
    world.Frame();
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.fixedFrameTime = kDt;
    return o;
  }
  // Counts the logical flag, which changes with the event itself. The faces on screen follow
  // later, when the loss animation ends.
  int Held() const {
    int n = 0;
    for (const auto& m : row->healthModules) n += m->isActive ? 1 : 0;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }

  World world;
  UIController* ui = nullptr;
  UI_PlayerHP* row = nullptr;
  UI_Player_Dash* dash = nullptr;
  UI_Player_Reverse* reverse = nullptr;
};

TEST_F(PlayerHudTest, EachPlayerHpEventChangesOneModule) {
  ASSERT_EQ(row->healthModules.size(), 3u);
  ASSERT_EQ(Held(), 3);
  // The event carries the new total, not the damage. Going from 3 to 1 still removes just one
  // module, so the row lags behind until another event arrives.
  ui->TriggerUIEvent("playerHp", 1);  // a hit of 2
  EXPECT_EQ(Held(), 2) << "one module per event";
  EXPECT_FALSE(row->healthModules[2]->isActive) << "the last held point goes";
  ui->TriggerUIEvent("playerHp", 1);  // the next event catches up
  EXPECT_EQ(Held(), 1);
  EXPECT_FALSE(row->healthModules[1]->isActive);
  // 24 frames are 1.5 s.
  Frames(24);  // the loss animations end on the inactive face
  EXPECT_FALSE(row->healthModules[2]->activeModule->activeSelf());
  EXPECT_TRUE(row->healthModules[2]->inactiveModule->activeSelf());

  // A total of 3 with one held: module 1 returns and module 2 stays lost. Losses go from the end
  // of the row, regains from the first gap.
  ui->TriggerUIEvent("playerHp", 3);
  EXPECT_EQ(Held(), 2) << "a regain is one module too";
  EXPECT_TRUE(row->healthModules[1]->isActive) << "the first lost point comes back";
  // Unlike a loss, a regain shows the active face at once, with no frame in between.
  EXPECT_TRUE(row->healthModules[1]->activeModule->activeSelf());
  ui->TriggerUIEvent("playerHp", 2);
  EXPECT_EQ(Held(), 2) << "equal: nothing changes";
}

// Module 2 plays both parts: at full health it is the last one and blinks, and at 2 points it is
// the first lost one and floats.
TEST_F(PlayerHudTest, TeaseOnALostPointAndTheNoHealBlinkAtFullHealth) {
  UI_PlayerHealthModule* last = row->healthModules[2].get();
  Image* noHeal = last->hpUpImpossible.get();
  ui->TriggerUIEvent("playerHpTeaseStart");
  Frames(2);
  EXPECT_GT(noHeal->color.a, 0.0f) << "full health: the last module blinks";
  ui->TriggerUIEvent("playerHp", 3);
  // The fade must end at exactly 0 within four frames (0.25 s), not just come close.
  Frames(4);
  EXPECT_EQ(noHeal->color.a, 0.0f) << "the next playerHp stops it";

  ui->TriggerUIEvent("playerHp", 2);
  // Lets the loss animation finish, so that the movement measured below comes from the tease
  // alone.
  Frames(24);
  ui->TriggerUIEvent("playerHpTeaseStart");
  EXPECT_TRUE(last->regenTease) << "the first lost point teases the heal";
  EXPECT_FALSE(row->healthModules[1]->regenTease);
  Frames(4);
  EXPECT_GT(last->_rectTransform->anchoredPosition.y, last->_normalRectPos) << "floating up";
  ui->TriggerUIEvent("playerHpTeaseStop");
  EXPECT_FALSE(last->regenTease);
  // Half a second is enough to settle, and the comparison is exact: the module must land on its
  // stored rest position without drift.
  Frames(8);
  EXPECT_EQ(last->_rectTransform->anchoredPosition.y, last->_normalRectPos) << "back to rest";
}

TEST_F(PlayerHudTest, DashReadoutShowsWholeEnergyAndFadesNearFull) {
  Text* text = dash->_energyDisplay.get();
  struct Case {
    float energy;
    const char* shown;
    float alphaAfter;  // after 2 s
  };
  // The order of the cases matters, because each starts from the alpha the previous one left: 1,
  // 0, 1, 0. 94.6 is shown as 95 but stays visible, since the fade goes by the raw energy and not
  // by the rounded number. -3 and 140 are shown limited to 0 and 100.
  for (Case c : {Case{94.6f, "95", 1.0f}, Case{100, "100", 0.0f}, Case{-3, "0", 1.0f}, Case{140, "100", 0.0f}}) {
    ui->TriggerUIEvent("playerDashEnergy", c.energy);
    ui->TriggerUIEvent("playerDashEnergyAlpha", c.energy);
    Frames(32);
    EXPECT_EQ(text->text(), c.shown) << c.energy;
    EXPECT_EQ(text->color.a, c.alphaAfter) << c.energy;
  }
  // The text is already faded out from the last case, so an alpha that stays at 0 shows that 95
  // does not bring it back.
  ui->TriggerUIEvent("playerDashEnergyAlpha", 95.0f);  // exactly 95 changes nothing
  Frames(32);
  EXPECT_EQ(text->color.a, 0.0f);
}

TEST_F(PlayerHudTest, ReverseFillFollowsTheChargeWithinItsBounds) {
  ui->TriggerUIEvent("enableReverseChargeBar");
  EXPECT_TRUE(reverse->fillChild->activeSelf());
  EXPECT_TRUE(reverse->bgChild->activeSelf());
  EXPECT_TRUE(reverse->borderChild->activeSelf());
  // Full height is 50: a charge of 0.5 gives 25, 1.6 is cut to 1 and -1 to 0. The size is set at
  // once, with no frame needed, and the width never changes.
  for (auto [charge, height] : {std::pair{0.5f, 25.0f}, std::pair{1.6f, 50.0f}, std::pair{-1.0f, 0.0f}}) {
    ui->TriggerUIEvent("setReverseChargeValue", charge);
    EXPECT_EQ(reverse->fillObject->sizeDelta.x, UI_Player_Reverse::FILL_WIDTH);
    EXPECT_EQ(reverse->fillObject->sizeDelta.y, height) << charge;
  }
}

// Built by hand rather than with the fixture, because the source that reports a first fight must
// exist before the HUD is switched on.
TEST(PlayerHudFirstFight, TheRowWaitsBelowForPlayerHpShowAndHidesOnRealTime) {
  struct FirstFight : Component, FirstTimeSource {
    // Registers under the interface, so the HUD can find it without knowing this type.
    void OnCreate() override { RegisterAs<FirstTimeSource>(); }
    bool GetFirstTime() const override { return true; }
  };
  WorldOptions o;
  o.fixedFrameTime = kDt;
  World world(o);
  world.CreateObject("Data")->AddComponent<FirstFight>();
  UI_PlayerHP::RegisterTemplate(2);
  GameObject* hud = world.CreateObject("HUD");
  hud->SetActive(false);
  hud->AddComponent<Canvas>();
  GameObject* playerUI = world.CreateObject("Player UI", hud);
  auto* row = Instantiate(*Templates::Find(UI_PlayerHP::TEMPLATE), playerUI)->GetComponent<UI_PlayerHP>();
  auto* ui = hud->AddComponent<UIController>();
  ui->playerUI = playerUI;
  hud->SetActive(true);
  world.Frame();
  // Reads the position of the slot, the row's direct child, and not of anything inside the module.
  auto slotY = [&](int i) { return row->gameObject().children()[i]->GetComponent<RectTransform>()->anchoredPosition.y; };
  EXPECT_EQ(slotY(0), -UI_PlayerHP::SLIDE) << "the very first fight: below, waiting";
  ui->TriggerUIEvent("playerHpShow");
  for (int i = 0; i < 12; ++i) world.Frame();  // 0.75 s: both slides (0.7 s and 0.55 s) are done
  EXPECT_EQ(slotY(0), 0.0f);
  EXPECT_EQ(slotY(1), 0.0f);

  // With a scale of 0, game time stands still. The slide has to run on real time to arrive within
  // the eight frames (0.5 s) below.
  Time::SetTimeScale(0);  // a frozen game still hides the row
  ui->TriggerUIEvent("playerHpHide");
  for (int i = 0; i < 8; ++i) world.Frame();
  // The scale is set through a static call, so it is put back before the checks rather than left
  // frozen.
  Time::SetTimeScale(1);
  EXPECT_EQ(slotY(0), -UI_PlayerHP::SLIDE);
  EXPECT_EQ(slotY(1), -UI_PlayerHP::SLIDE);
}

}  // namespace
}  // namespace rr::test
