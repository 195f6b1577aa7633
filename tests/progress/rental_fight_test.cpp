// A module rental through real fights (the fight scene as the game builds it, its HUD and
// result screens, stepped at 1/60 s): the counter that reminds of the fights left and rolls
// the count down by one on each restart, the result screens' line, and a rental that runs out.
#include <gtest/gtest.h>

#include "fight/FightSceneKit.h"
#include "fight/UI_DeathOverlayActivation.h"
#include "fight/WinOverlay.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "progress/RentalCounter.h"
#include "progress/RentalTrackerOverlay.h"
#include "ui/ModalWindowPanel.h"

namespace rr::test {
namespace {

constexpr const char* kQuietPhase = R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])";
constexpr int kPerSecond = 60;

class RentalFights : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    Phase(0, kQuietPhase);
    Phase(1, kQuietPhase);
  }
  RentalCounter* counter() const { return world->FindObjectOfType<RentalCounter>(true); }
  Vector2 CounterAt() const { return counter()->gameObject().GetComponent<RectTransform>()->anchoredPosition; }
  static float LabelY(Text* t) { return t->gameObject().GetComponent<RectTransform>()->anchoredPosition.y; }
  /// The restart button's way: one fight used up, the scene built again and its counter told.
  void Restart() {
    const int before = builds;
    gm()->RestartGame();
    ASSERT_TRUE(RunUntil([&] { return builds == before + 1 && counter() && !counter()->newCounterLabel->text().empty(); }, 200));
  }
  ModalWindowPanel* dialog() const { return world->FindObjectOfType<ModalWindowPanel>(true); }
};

TEST_F(RentalFights, TheCounterRemindsThenRollsDownOnEachRestartUntilTheRentalRunsOut) {
  Save([](PlayerData& d) { d.RentMovement(PlayerMovementType::Dash, 5); });
  Start(3);
  ASSERT_TRUE(RunUntil([&] { return counter() && !counter()->oldCounterLabel->text().empty(); }));
  RentalCounter* c = counter();
  const Vector2 open = c->orgPosition;
  EXPECT_EQ(c->closePos.x, open.x + RentalCounter::CLOSED_OFFSET);
  EXPECT_EQ(c->closePos.y, open.y);
  EXPECT_EQ(c->oldCounterLabel->text(), "5") << "a fresh rental from the map: a reminder";
  Run(static_cast<int>(RentalCounter::SLIDE_TIME * kPerSecond));
  EXPECT_NEAR(CounterAt().x, open.x, 0.5f) << "slid in";
  Run(static_cast<int>(RentalCounter::SLIDE_TIME * kPerSecond) + 2);
  EXPECT_NEAR(CounterAt().x, c->closePos.x, 0.5f) << "and out again";

  for (int left = 4; left >= 1; --left) {
    Restart();
    EXPECT_EQ(data()->GetRentalCount(), left);
    c = counter();
    EXPECT_EQ(c->oldCounterLabel->text(), std::to_string(left + 1));
    EXPECT_EQ(c->newCounterLabel->text(), std::to_string(left));
    Run(static_cast<int>((RentalCounter::SLIDE_TIME + RentalCounter::ROLL_TIME) * kPerSecond) + 2);
    EXPECT_NEAR(LabelY(c->newCounterLabel.get()), 0, 0.01f) << "the new count rolled into place";
    EXPECT_NEAR(LabelY(c->oldCounterLabel.get()), -RentalCounter::ROLL_HEIGHT, 0.01f);
  }
  // The fifth restart uses the last fight: the rental can be taken again for five more.
  gm()->RestartGame();
  EXPECT_EQ(data()->GetRentalCount(), 0);
  ASSERT_TRUE(dialog()->gameObject().activeSelf());
  EXPECT_EQ(dialog()->message().entry().key, "Rental Expired Dialog Message Choice");
  dialog()->Confirm();
  ASSERT_TRUE(RunUntil([&] { return builds == 6 && counter() && !counter()->oldCounterLabel->text().empty(); }, 200));
  EXPECT_TRUE(data()->IsRenting());
  EXPECT_EQ(data()->GetRentalCount(), 5);
  EXPECT_EQ(counter()->oldCounterLabel->text(), "5") << "a full count is a reminder again";
  EXPECT_EQ(data()->GetAbilityType(), PlayerMovementType::Dash);
}

TEST_F(RentalFights, TheResultScreensCountTheFightJustPlayed) {
  struct Case {
    int32_t level, count;
    bool won;
    const char* key;
    const char* amount;
  };
  for (const Case& k : std::vector<Case>{{3, 5, true, "Renting", "4"},
                                         {3, 2, false, "Renting", "1"},
                                         {3, 1, false, "Rental Loadout Tracker Over", nullptr},
                                         {0, 1, true, "Renting", "1"}}) {  // the tutorial uses none
    SCOPED_TRACE(k.level * 100 + k.count);
    world.reset();  // the last fight's data manager writes its save as it goes
    Save([&](PlayerData& d) {
      d.RentAttack(PlayerAttackType::Reload, k.count);
      d.SetLastLevelAttemptedIndex(k.level);
    });
    Start(k.level);
    UntilStarted();
    GameObject* line = nullptr;
    if (k.won) {
      auto* win = world->FindObjectOfType<WinOverlay>(true);
      win->TriggerWinOverlay(k.level == 0);
      line = win->rentalTrackerWin.get();
    } else {
      auto* lose = world->FindObjectOfType<UI_DeathOverlayActivation>(true);
      lose->gameObject().SetActive(true);
      lose->StartRoutine(lose->Activate(false));
      line = lose->rentalTrackerLoss.get();
    }
    Run(4 * kPerSecond);
    ASSERT_TRUE(line->activeSelf());
    const LocalizedText& text = line->GetComponent<RentalTrackerOverlay>()->binding();
    EXPECT_EQ(text.entry().key, k.key);
    if (k.amount) {
      EXPECT_NE(text.text().find(std::string(k.amount) + "/5"), std::string::npos) << text.text();
    }
    EXPECT_EQ(line->GetComponentInChildren<Text>(true)->text(), text.text());
  }
}

}  // namespace
}  // namespace rr::test
