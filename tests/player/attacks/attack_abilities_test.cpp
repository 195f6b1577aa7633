// What the movement abilities do to the attack modules in a real fight: a dash fires the flurry
// at the dash's rate with the stage it began at and tints the laser; the ghost fires from its
// own origin, starts empty and hands the ship what it holds when it goes.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/EnemyBase.h"
#include "platform/draw/LineRenderer.h"
#include "player/PlayerBullet.h"
#include "player/PlayerHooks.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "player/attacks/PlayerFlurryAttack.h"
#include "player/attacks/PlayerLaser.h"
#include "player/attacks/PlayerGutterBullet.h"
#include "player/attacks/PlayerGutterPickup.h"
#include "player/attacks/WhaleGutterAttack.h"

namespace rr::test {
namespace {

class AttackAbilitiesTest : public AttackFightTest {
 protected:
  /// Holds the button from `from` s for `seconds`.
  void Hold(double from, double seconds) {
    script = std::make_unique<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script->Parse(std::to_string(from) + " down key Space\n" + std::to_string(from + seconds) + " up key Space\n",
                              "hold", error))
        << error;
  }
  const DashState* dash() const { return dynamic_cast<const DashState*>(movement()); }
};

TEST_F(AttackAbilitiesTest, ADashFiresTheFlurryAtTheDashRateWithTheStageItBeganAt) {
  Hold(3.0, 0.5);
  StartWith(PlayerAttackType::Flurry, PlayerMovementType::Dash);
  auto* flurry = attack<PlayerFlurryAttack>();
  ASSERT_TRUE(RunUntil([&] { return dash() && dash()->IsDashing(); }, 400));
  const float locked = dash()->LockedNormalizedSpeed();
  flurry->_ammo = 3;
  flurry->currentTime = 0;
  std::vector<int> shotFrames;
  for (int f = 0; f < 20 && dash()->IsDashing(); ++f) {
    const int before = flurry->_ammo;
    Run(1);
    if (flurry->_ammo < before) shotFrames.push_back(f);
  }
  ASSERT_GE(shotFrames.size(), 2u);
  // dashAttackSpeed 0.06 s: a shot on the first frame past it, every fourth frame at 60 a second.
  EXPECT_EQ(shotFrames[1] - shotFrames[0], 4);
  const std::string expected = locked <= PlayerAttack::ATTACK_STAGE_1   ? flurry->attackData.slowBulletTemplate
                               : locked <= PlayerAttack::ATTACK_STAGE_2 ? flurry->attackData.mediumBulletTemplate
                                                                        : flurry->attackData.fastBulletTemplate;
  EXPECT_EQ(flurry->GetBulletType(), expected) << "the stage of the speed the dash began at";
}

TEST_F(AttackAbilitiesTest, ADashTintsTheLaserBeamAndItComesBackAfter) {
  Hold(3.0, 0.6);
  StartWith(PlayerAttackType::EnergyLaser, PlayerMovementType::Dash);
  Run(1);
  PlayerLaser* beam = attack<PlayerEnergyLaserAttack>()->_mainLaser.get();
  beam->gameObject().SetActive(true);
  beam->SetLaserCount(1);
  LineRenderer* overlay = beam->gameObject().FindChild("DashLaser")->GetComponent<LineRenderer>();
  ASSERT_TRUE(RunUntil([&] { return dash() && dash()->IsDashing(); }, 400));
  Run(20);
  EXPECT_GT(overlay->startColor.a, 0.7f) << "the dash colour over the beam";
  EXPECT_LT(beam->line->startColor.a, 0.3f);
  EXPECT_EQ(overlay->positions(), beam->line->positions());
  ASSERT_TRUE(RunUntil([&] { return !dash()->IsDashing(); }, 120));
  Run(60);
  EXPECT_LT(overlay->startColor.a, 0.05f);
  EXPECT_GT(beam->line->startColor.a, 0.95f);
}

TEST_F(AttackAbilitiesTest, TheGhostFiresFromItsOwnOriginAndHandsItsGutterToTheShip) {
  Hold(3.0, 0.8);
  StartWith(PlayerAttackType::GutterWhale, PlayerMovementType::Ghost);
  ASSERT_TRUE(RunUntil([&] { return world->FindWithTag("Ghost") != nullptr; }, 400));
  Run(1);
  GameObject* ghost = world->FindWithTag("Ghost");
  auto* copy = ghost->GetComponent<WhaleGutterAttack>();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isGhost);
  EXPECT_FALSE(copy->HasArrow()) << "a ghost starts empty";
  ASSERT_TRUE(copy->attackPosition);
  EXPECT_EQ(copy->attackPosition->parent()->parent(), ghost) << "its own AttackOrigin";
  auto* own = attack<WhaleGutterAttack>();
  for (auto* g : world->FindObjectsOfType<PlayerGutterBullet>()) world->Destroy(&g->gameObject());
  for (auto* p : world->FindObjectsOfType<PlayerGutterPickup>()) world->Destroy(&p->gameObject());
  own->_hasArrow = false;  // the ship's gutter is away ...
  copy->ArrowPickedUp(3);  // ... and the ghost has picked one up
  copy->_canShoot = false; // (and keeps it)
  ASSERT_TRUE(RunUntil([&] { return world->FindWithTag("Ghost") == nullptr; }, 120));
  Run(1);
  EXPECT_TRUE(own->HasArrow()) << "the ship holds it when the ghost goes";
  EXPECT_EQ(own->_arrowLevel, 3);
}

}  // namespace
}  // namespace rr::test
