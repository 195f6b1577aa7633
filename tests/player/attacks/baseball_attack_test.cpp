// The Baseball attack in a real fight: the ball sent at the start with the gun silent, the
// first way out of the bat zone that is no miss, a press far from the ball that does nothing,
// the smash (back the other way, twice as fast, a level up, the gun on for good), the bullet by
// the ball's level, a ball lost when it leaves unsmashed, and the ghost's idle copy.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "player/attacks/AttackFightKit.h"
#include "player/attacks/BaseballMovement.h"
#include "player/attacks/PlayerBaseballAttack.h"
#include "player/attacks/PlayerBaseballBullet.h"
#include "fight/EnemyBase.h"

namespace rr::test {
namespace {

class BaseballTest : public AttackFightTest {
 protected:
  PlayerBaseballAttack* bat() const { return attack<PlayerBaseballAttack>(); }
  BaseballMovement* ball() const { return bat()->ball(); }
  void Press() { movement()->onButtonPressed.Invoke(); }
  /// Puts the ball `units` along the outline from the ship and lets the contacts settle.
  void PlaceBall(float units) {
    ball()->_positionInUnits = movement()->positionInUnits + units;
    Run(2);
  }
};

TEST_F(BaseballTest, TheBallGoesAtOnceTheGunWaitsForTheFirstSmashAndThenStaysOn) {
  LogCapture log;
  StartWith(PlayerAttackType::Baseball);
  Run(1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "BaseBall Start"));
  ASSERT_TRUE(ball()) << "the first ball is sent at once";
  EXPECT_EQ(ball()->_dir, static_cast<int>(movement()->direction));
  EXPECT_FLOAT_EQ(ball()->_speed, 5);
  GameObject* zone = ship()->FindChild("BallCollider");
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zone->CompareTag("PlayerBaseBallCol"));

  // The ship leaves the slower ball behind: the first way out is no miss.
  ASSERT_TRUE(RunUntil([&] { return !ball()->GetCollision(); }, 300));
  Run(2);
  ASSERT_TRUE(ball()) << "the first departure never loses it";
  EXPECT_EQ(bossDamage(), 0) << "silent until the first smash";
  EXPECT_TRUE(world->FindObjectsOfType<PlayerBaseballBullet>().empty());

  ball()->_speed = 0;  // parked, far from the ship
  PlaceBall(movement()->GetAttachedEnemy()->GetPerimeter() / 2);
  Press();
  EXPECT_EQ(ball()->GetSpeedLevel(), 1) << "a press far from the ball does nothing";

  PlaceBall(0);
  ASSERT_TRUE(ball()->GetCollision());
  log.Clear();
  const int dir = ball()->_dir;
  Press();
  EXPECT_TRUE(log.Has(LogLevel::Info, "SMASH"));
  EXPECT_EQ(ball()->_dir, -dir);
  EXPECT_FLOAT_EQ(ball()->_speed, 0) << "twice nothing";
  EXPECT_EQ(ball()->GetSpeedLevel(), 2);
  EXPECT_EQ(bat()->GetBulletType(), bat()->attackData.fastBulletTemplate) << "level 2: fast";
  ASSERT_TRUE(RunUntil([&] { return bossDamage() > 0; }, 120)) << "the gun is on";

  // Out of the zone without a smash: lost; the gun stays on and fires slow bullets.
  ball()->_speed = 5;
  Press();  // a smash: it leaves smashed
  ASSERT_TRUE(RunUntil([&] { return !ball()->GetCollision(); }, 300));
  Run(2);
  ASSERT_TRUE(ball()) << "smashed on its way out";
  ball()->_speed = 0;
  PlaceBall(0);
  ball()->_positionInUnits += movement()->GetAttachedEnemy()->GetPerimeter() / 2;  // out, unsmashed
  Run(3);
  EXPECT_FALSE(ball()) << "lost";
  EXPECT_EQ(bat()->GetBulletType(), bat()->attackData.slowBulletTemplate);
  const int dealt = bossDamage();
  Run(120);
  EXPECT_GT(bossDamage(), dealt) << "the fire stays on after the ball is lost";
  Press();
  EXPECT_TRUE(ball()) << "the next press sends a new ball";
}

TEST_F(BaseballTest, ShotsGoToTheFirstOrbiterSoAShieldingOneCanBeShotDown) {
  StartWith(PlayerAttackType::Baseball);
  Run(1);
  GameObject* orbiter = world->CreateObject("Orbiter");
  orbiter->SetTag("Orbiter");
  orbiter->transform().SetPosition(ship()->transform().position() + Vector3{3, 0, 0});
  bat()->AddOrbiter(orbiter);
  bat()->Shoot();
  auto shots = world->FindObjectsOfType<PlayerBaseballBullet>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0]->targetRotation, 0, 1e-3f) << "straight at the orbiter, not the boss";
}

TEST_F(BaseballTest, AGhostsCopySendsNoBallAndNeverFires) {
  StartWith(PlayerAttackType::Baseball);
  GameObject* ghost = world->CreateObject("Ghost");
  ghost->SetTag("Ghost");
  auto* copy = ghost->AddComponent<PlayerBaseballAttack>();
  copy->isGhost = true;
  copy->attackData = bat()->attackData;
  Run(60);
  EXPECT_FALSE(copy->ball());
  EXPECT_FALSE(copy->_canShoot);
  EXPECT_EQ(ghost->FindChild("BallCollider"), nullptr);
}

}  // namespace
}  // namespace rr::test
