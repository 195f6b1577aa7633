// The Gutter-Whale attack in a real fight: the held gutter thrown at the base timing, its one
// hit with damage / 3 particles, the landing on the outline, the pickup's level running
// 1, 2, 3, 2 every three seconds, holding it again at the level it has, the throw of a level-3
// gutter as the fast template, the recall of a pause, and the fire-progress bar.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/EnemyBase.h"
#include "platform/base/Log.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/PlayerGutterBullet.h"
#include "player/attacks/PlayerGutterPickup.h"
#include "player/attacks/WhaleGutterAttack.h"
#include "player/hud/HUD_Gutter.h"

namespace rr::test {
namespace {

class GutterTest : public AttackFightTest {
 protected:
  PlayerGutterBullet* gutter() const {
    auto all = world->FindObjectsOfType<PlayerGutterBullet>();
    return all.empty() ? nullptr : all.front();
  }
  PlayerGutterPickup* pickup() const { return world->FindObjectOfType<PlayerGutterPickup>(); }
  HUD_Gutter* hud() const { return ship()->GetComponentInChildren<HUD_Gutter>(true); }
};

TEST_F(GutterTest, TheHeldGutterIsThrownHitsOnceAndLandsOnTheOutline) {
  StartWith(PlayerAttackType::GutterWhale);
  Run(1);
  auto* whale = attack<WhaleGutterAttack>();
  EXPECT_TRUE(whale->HasArrow()) << "the ship starts holding it";
  ASSERT_TRUE(RunUntil([&] { return gutter() != nullptr; }, 120));
  EXPECT_FALSE(whale->HasArrow());
  EXPECT_EQ(gutter()->bulletLevel, 1);
  const int damage = gutter()->damage;
  ASSERT_TRUE(RunUntil([&] { return bossDamage() > 0; }, 300));
  EXPECT_EQ(bossDamage(), damage) << "one hit";
  ASSERT_TRUE(RunUntil([&] { return pickup() != nullptr; }, 300)) << "it lands";
  EXPECT_EQ(bossDamage(), damage) << "and hit only once";
  EXPECT_EQ(pickup()->level(), 1);
  EXPECT_TRUE(pickup()->gameObject().CompareTag("GutterPickup"));
  EnemyBase* enemy = boss()->GetComponent<EnemyBase>();
  const Vector3 at = pickup()->transform().position();
  EXPECT_GT(std::hypot(at.x, at.y), enemy->size * 0.5f) << "out by the outline, not on the boss";
  Run(10);
  EXPECT_EQ(gutter(), nullptr);
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { ++frames; return whale->HasArrow(); }, 1800)) << "the ship runs over it";
  EXPECT_EQ(pickup(), nullptr);
  const int expected = std::clamp(1 + static_cast<int>(seconds(frames) / 3.0f), 1, 3);
  EXPECT_LE(std::abs(whale->_arrowLevel - expected), 1) << "held at the level it had grown to";
}

TEST_F(GutterTest, ALandedGutterClimbsToThreeInSixSecondsAndFallsBack) {
  StartWith(PlayerAttackType::GutterWhale);
  Run(1);
  auto* whale = attack<WhaleGutterAttack>();
  whale->PauseShooting();  // the ship's gutter stays held: this one is laid by hand
  GameObject* p = Instantiate(*Templates::Find(PlayerGutterPickup::TEMPLATE), nullptr, {100, 100, 0},
                              Quaternion::Euler({0, 0, 0}));
  auto* landed = p->GetComponent<PlayerGutterPickup>();
  landed->SetPickupLevel(1);
  std::vector<int> levels;
  Run(30);  // sampled half a second off the steps
  for (int second = 0; second < 12; ++second) {
    Run(60);
    levels.push_back(landed->level());
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 2, 2, 2, 1})) << "at 1.5, 2.5, ... s: a step every 3 s";
  landed->SetPickupLevel(3);
  whale->ArrowPickedUp(3);
  EXPECT_EQ(whale->GetGutterType(), whale->attackData.fastBulletTemplate);
  whale->_arrowLevel = 4;
  LogCapture log;
  EXPECT_EQ(whale->GetGutterType(), "");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't find gutter of level 4, returning null"));
}

TEST_F(GutterTest, APauseRecallsTheGutterInFlightAndTheBarShowsTheCharge) {
  StartWith(PlayerAttackType::GutterWhale);
  Run(1);
  auto* whale = attack<WhaleGutterAttack>();
  HUD_Gutter* bar = hud();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  Run(3);
  EXPECT_NEAR(bar->progress, whale->currentTime / whale->timeForShoot, 1e-4f);
  EXPECT_GT(bar->progress, 0);
  Vector3 gap = bar->transform().position() - ship()->transform().position();
  EXPECT_NEAR(std::hypot(gap.x, gap.y), HUD_Gutter::OFFSET, 1e-3f) << "just outside the ship";
  ASSERT_TRUE(RunUntil([&] { return gutter() != nullptr; }, 120));
  whale->PauseShooting();
  ASSERT_TRUE(RunUntil([&] { return whale->HasArrow(); }, 120)) << "it flies back";
  EXPECT_EQ(gutter(), nullptr);
}

TEST_F(GutterTest, TheBarSwitchesItselfOffForAnyOtherAttack) {
  StartWith(PlayerAttackType::Classic);
  Run(1);
  EXPECT_FALSE(hud()->gameObject().activeSelf());
}

}  // namespace
}  // namespace rr::test
