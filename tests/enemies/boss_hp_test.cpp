// The boss's health: phase thresholds (one phase per hit), the overkill event value and the
// damage statistic, hits that count for nothing, death once and the punch.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/BossHP.h"
#include "enemies/HealthTestKit.h"
#include "platform/draw/SpriteRenderer.h"
#include "progress/DataManager.h"
#include "progress/PlayerData.h"
#include "progress/SaveTestKit.h"

namespace rr::test {
namespace {

// A sixteenth of a second is exact in binary, so the punch times below are whole numbers of
// frames.
constexpr float kDt = 0.0625f;

class BossHpTest : public TempDataDir {
 protected:
  // The base class comes first, so the temporary data directory is in place before the DataManager
  // is made. The flow and the HUD are also there before the BossHP is added.
  void SetUp() override {
    TempDataDir::SetUp();
    world = std::make_unique<World>(FixedFrames(kDt));
    scene = std::make_unique<HealthScene>(*world);
    data = world->CreateObject("DataManager")->AddComponent<DataManager>();
    data->playerData()->AutoSave = false;
    GameObject* boss = world->CreateObject("Boss");
    boss->SetTag("Boss");
    sprite = world->CreateObject("Sprite", boss)->AddComponent<SpriteRenderer>();
    hp = boss->AddComponent<BossHP>();
  }
  // The reverse order: the world and its DataManager go before the directory does. The raw
  // pointers below are stale from then on.
  void TearDown() override {
    scene.reset();
    world.reset();
    TempDataDir::TearDown();
  }
  // Health and thresholds are set before the first frame, because that frame fixes the full health
  // that percentages are measured against.
  void Start(int32_t HP, std::vector<float> thresholds = {}) {
    hp->HP = HP;
    hp->phaseHpValues = std::move(thresholds);
    world->Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame();
  }
  // A running total, so tests compare it before and after a hit.
  int32_t DamageDone() const { return data->playerData()->_dmgDoneTotal; }

  std::unique_ptr<World> world;
  std::unique_ptr<HealthScene> scene;
  DataManager* data = nullptr;
  SpriteRenderer* sprite = nullptr;
  BossHP* hp = nullptr;
};

TEST_F(BossHpTest, AHitPastSeveralThresholdsAdvancesOnePhaseAndTheNextHitTheNext) {
  Start(100, {70, 50, 30});
  EXPECT_EQ(scene->bossBar->maxHp, 100.0f) << "the bar learns the full health at the start";
  // Written directly, this lowers the current health but not the full health, so percentages are
  // still out of 100.
  hp->HP = 60;  // at 60 %, no threshold passed yet
  hp->TakeDamage(40);
  EXPECT_EQ(hp->GetCurrentPhase(), 1) << "60 % → 20 % passes 50 and 30 but advances once";
  EXPECT_EQ(scene->flow->phases, 1);
  hp->TakeDamage(1);
  EXPECT_EQ(hp->GetCurrentPhase(), 2) << "19 % < 50";
  hp->TakeDamage(1);
  EXPECT_EQ(hp->GetCurrentPhase(), 3) << "18 % < 30";
  hp->TakeDamage(1);
  EXPECT_EQ(hp->GetCurrentPhase(), 3) << "no thresholds left";
  EXPECT_EQ(scene->flow->phases, 3);
  // 100 was full and 20 - 3 = 17 are left; the progress is the rest, 83.
  EXPECT_EQ(hp->GetPercentageHPString(), "17.00%");
  EXPECT_EQ(hp->GetProgress(), "83.00%");
}

TEST_F(BossHpTest, AThresholdIsPassedOnlyStrictlyBelowIt) {
  Start(200, {50});
  hp->TakeDamage(100);
  EXPECT_EQ(hp->GetCurrentPhase(), 0) << "exactly 50 %";
  // 99 of 200 is 49.5 %, just under the threshold.
  hp->TakeDamage(1);
  EXPECT_EQ(hp->GetCurrentPhase(), 1);
}

TEST_F(BossHpTest, OverkillRaisesTheUnclampedFractionCountsTheFullDamageAndWinsOnce) {
  Start(5);
  int32_t before = DamageDone();
  hp->TakeDamage(12);
  ASSERT_EQ(scene->bossBar->fractions.size(), 1u);
  // (5 - 12) / 5 = -1.4: the bar gets the fraction before the health is clamped to 0.
  EXPECT_FLOAT_EQ(scene->bossBar->fractions[0], -1.4f);
  EXPECT_EQ(DamageDone() - before, 12);
  EXPECT_EQ(hp->HP, 0);
  EXPECT_TRUE(hp->IsDead());
  EXPECT_EQ(scene->flow->ends, std::vector<bool>{true});
  // Winning made the state Inactive, which alone would refuse the next hit. Setting it back leaves
  // the boss's death as the only reason for refusal.
  scene->flow->state = GameState::Active;  // even with the fight still running, a dead boss takes nothing
  hp->TakeDamage(3);
  EXPECT_EQ(scene->flow->ends.size(), 1u);
  EXPECT_EQ(scene->bossBar->fractions.size(), 1u);
  EXPECT_EQ(DamageDone() - before, 12);
}

TEST_F(BossHpTest, ZeroDamageImmunityAndAnInactiveFightCountForNothing) {
  Start(100);
  int32_t before = DamageDone();
  hp->TakeDamage(0);
  hp->SetImmune(true);
  hp->TakeDamage(10);
  // Immunity is lifted before the fight goes inactive, so each refusal is tested by itself.
  hp->SetImmune(false);
  scene->flow->state = GameState::Inactive;
  hp->TakeDamage(10);
  EXPECT_EQ(hp->HP, 100);
  EXPECT_TRUE(scene->bossBar->fractions.empty());
  EXPECT_EQ(DamageDone(), before) << "not even the statistic";
  scene->flow->state = GameState::Active;
  // 100 - (-5) = 105, above the starting health: there is no upper clamp either.
  hp->TakeDamage(-5);
  EXPECT_EQ(hp->HP, 105) << "negative damage is not refused";
}

TEST_F(BossHpTest, TwoHitsInOnePunchPlayOnePunchAndTheSpriteReturnsToItsScale) {
  // In and out together last 0.1875 s, three frames.
  hp->punchInTime = 0.125f;
  hp->punchOutTime = 0.0625f;
  Start(100);
  hp->TakeDamage(1);
  Frames(1);
  float dipped = sprite->transform().localScale().x;
  EXPECT_LT(dipped, 1.0f);
  hp->TakeDamage(1);  // during the punch: no new one
  // Five frames in all, past the punch's end. A second punch begun from the dipped scale would
  // bring the sprite back to that scale and not to 1.
  Frames(4);
  EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 1.0f);
  hp->TakeDamage(1);  // hitPunch: a later hit punches again from the restored scale
  Frames(2);
  EXPECT_LT(sprite->transform().localScale().x, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace rr::test
