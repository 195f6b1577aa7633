// The EnergyLaser attack in a real fight: no beam and no damage before the first orb, the orbs'
// times and places, the damage ticks by speed and level, an orbiter taking the beam, the
// retract and restore of a pause, the ghost's beam lending a level.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/OrbiterTarget.h"
#include "fight/EnemyBase.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/GhostCloneJuice.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/LaserPowerUp.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "player/attacks/PlayerLaser.h"

namespace rr::test {
namespace {

struct OrbiterHealth : Component, OrbiterTarget {
  int taken = 0;
  void TakeDamage(int damage) override { taken += damage; }
};

class LaserTest : public AttackFightTest {
 protected:
  LaserPowerUp* orb() const {
    for (LaserPowerUp* o : world->FindObjectsOfType<LaserPowerUp>())
      if (!o->_picked && !o->gameObject().destroyPending()) return o;
    return nullptr;
  }
  PlayerLaser* beam() const { return attack<PlayerEnergyLaserAttack>()->_mainLaser.get(); }
};

TEST_F(LaserTest, NoBeamBeforeTheFirstOrbWhichComesOppositeTheShipAfterTwoSeconds) {
  StartWith(PlayerAttackType::EnergyLaser);
  Run(1);
  auto* laser = attack<PlayerEnergyLaserAttack>();
  ASSERT_TRUE(beam());
  EXPECT_FALSE(beam()->gameObject().activeSelf()) << "hidden until the first orb";
  EXPECT_EQ(beam()->gameObject().name(), "MainLaser");
  EXPECT_EQ(beam()->CalculateDamage(), 0) << "level 0 deals 0";
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { ++frames; return orb() != nullptr; }, 300));
  EXPECT_NEAR(seconds(frames), laser->laserData.firstSpawnTime, 2.0f / 60);
  EXPECT_EQ(bossDamage(), 0) << "the ticks before the orb dealt nothing";
  EXPECT_EQ(laser->pickUpCount, 1);
  EnemyBase* enemy = boss()->GetComponent<EnemyBase>();
  Vector3 opposite = enemy->GetPositionAngle(std::fmod(movement()->angle + 180.0f, 360.0f), 1);
  Vector3 at = orb()->transform().position();
  EXPECT_LT(std::hypot(at.x - opposite.x, at.y - opposite.y), 1.0f) << "opposite the ship, a frame's run ago";
  EXPECT_EQ(orb()->gameObject().parent(), world->FindWithTag("AttacksHolder"));

  // The ship runs through it: one level, the beam shows and deals its ticks.
  ASSERT_TRUE(RunUntil([&] { return beam()->LaserCount() == 1; }, 900));
  EXPECT_EQ(laser->pickUpCount, 0);
  EXPECT_TRUE(beam()->gameObject().activeSelf());
  const int before = bossDamage();
  Run(60);
  const int dealt = bossDamage() - before;
  // One second of ticks at 0.1 to 0.2 s, each 1 to 4 hit points at level 1.
  EXPECT_GE(dealt, 5 * 1);
  EXPECT_LE(dealt, 10 * 4);
  EXPECT_EQ(beam()->line->positionCount(), 4);

  // The next orb: timerAddPerLaser × 1 + 1..3 s after the first was taken.
  frames = 0;
  ASSERT_TRUE(RunUntil([&] { ++frames; return orb() != nullptr; }, 600));
  const float wait = seconds(frames + 60);
  EXPECT_GE(wait, laser->laserData.timerAddPerLaser + laser->laserData.minTimeToSpawnPowerUp - 0.05f);
  EXPECT_LE(wait, laser->laserData.timerAddPerLaser + laser->laserData.maxTimeToSpawnPowerUp + 0.05f);
}

TEST_F(LaserTest, TicksScaleWithTheCurveAndTheLevelAndGoToTheFirstOrbiter) {
  StartWith(PlayerAttackType::EnergyLaser);
  Run(1);
  PlayerLaser* b = beam();
  b->gameObject().SetActive(true);
  b->minDamage = 1;
  b->maxDamage = 4;
  b->damageCurve = AnimationCurve::Linear({{0, 0.5f}, {1, 0.5f}});
  b->SetLaserCount(3);
  EXPECT_EQ(b->CalculateDamage(), 9) << "ceil(2.5) x 3";
  b->insideAttackSpeedZone = true;
  b->damageCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  EXPECT_EQ(b->CalculateDamage(), 12) << "the zone is full speed";
  b->insideAttackSpeedZone = false;

  GameObject* orbiter = world->CreateObject("Orbiter");
  auto* hp = orbiter->AddComponent<OrbiterHealth>();
  attack<PlayerEnergyLaserAttack>()->AddOrbiter(orbiter);
  Run(1);
  const int boss = bossDamage();
  b->DealDamage();
  EXPECT_EQ(hp->taken, b->CalculateDamage());
  EXPECT_EQ(bossDamage(), boss);
  Run(1);
  EXPECT_NEAR(b->line->GetPosition(3).x, b->transform().InverseTransformPoint(orbiter->transform().position()).x, 1e-3f)
      << "the beam ends on the orbiter";
}

TEST_F(LaserTest, APauseRetractsTheBeamPointByPointAndResumingRestoresAllFour) {
  StartWith(PlayerAttackType::EnergyLaser);
  Run(1);
  auto* laser = attack<PlayerEnergyLaserAttack>();
  beam()->gameObject().SetActive(true);
  beam()->SetLaserCount(1);
  Run(2);
  laser->PauseShooting();
  std::vector<int> counts;
  for (int i = 0; i < 60 && beam()->line->positionCount() > 1; ++i) {
    Run(1);
    if (counts.empty() || counts.back() != beam()->line->positionCount()) counts.push_back(beam()->line->positionCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1})) << "one point after another";
  const int dealt = bossDamage();
  Run(30);
  EXPECT_EQ(bossDamage(), dealt) << "no ticks while paused";
  laser->ResumeShooting();
  EXPECT_EQ(beam()->line->positionCount(), 4);
  Run(30);
  EXPECT_GT(bossDamage(), dealt);
}

TEST_F(LaserTest, AGhostsBeamLinksItToTheShipAndLendsALevelWhileItLives) {
  script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("3.0 down key Space\n3.6 up key Space\n", "ghost", error)) << error;
  StartWith(PlayerAttackType::EnergyLaser, PlayerMovementType::Ghost);
  Run(1);
  beam()->gameObject().SetActive(true);
  beam()->SetLaserCount(1);
  ASSERT_TRUE(RunUntil([&] { return world->FindWithTag("Ghost") != nullptr; }, 400));
  Run(20);
  GameObject* ghost = world->FindWithTag("Ghost");
  auto* ghostAttack = ghost->GetComponent<PlayerEnergyLaserAttack>();
  ASSERT_TRUE(ghostAttack);
  ASSERT_TRUE(ghostAttack->_mainLaser);
  EXPECT_TRUE(ghostAttack->_mainLaser->isGhost);
  EXPECT_EQ(beam()->LaserCount(), 2) << "the ghost lends one";
  Vector3 end = ghostAttack->_mainLaser->transform().TransformPoint(ghostAttack->_mainLaser->line->GetPosition(3));
  Vector3 muzzle = beam()->muzzle->transform().position();
  EXPECT_LT(std::hypot(end.x - muzzle.x, end.y - muzzle.y), 0.6f) << "its beam ends at the ship's muzzle";
  auto* tether = ghost->GetComponent<GhostCloneJuice>();
  ASSERT_TRUE(tether);
  EXPECT_FALSE(tether->enabled()) << "the beam is the link: no tether beside it";
  ASSERT_TRUE(RunUntil([&] { return world->FindWithTag("Ghost") == nullptr; }, 120));
  Run(1);
  EXPECT_EQ(beam()->LaserCount(), 1) << "given back when it goes";
  EXPECT_EQ(beam()->ghostSpeed, 0.0f);
}

}  // namespace
}  // namespace rr::test
