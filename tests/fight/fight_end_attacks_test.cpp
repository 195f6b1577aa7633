// The end of a fight reaches every attack that could still act: after a win (or a loss after
// the revive) no orbiter fires or shields.
#include <gtest/gtest.h>

#include <string>

#include "enemies/BossHP.h"
#include "enemies/orbiters/OrbiterShield.h"
#include "enemies/orbiters/OrbiterShooty.h"
#include "fight/FightSceneKit.h"
#include "platform/base/Log.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

constexpr int kPerSecond = 60;  // frames

class FightEndAttacksTest : public FightTest {
 protected:
  BossHP* bossHp() const { return world->FindWithTag("Boss")->GetComponent<BossHP>(); }
  PlayerHP* playerHp() const { return world->FindWithTag("Player")->GetComponent<PlayerHP>(); }
  /// Log lines starting with `prefix` after the fight's "Time: " line.
  static int CountAfterTheEnd(const LogCapture& log, const std::string& prefix) {
    int n = 0;
    bool ended = false;
    for (const LogLine& l : log.lines()) {
      if (l.text.rfind("Time: ", 0) == 0) ended = true;
      else if (ended && l.text.rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
};

TEST_F(FightEndAttacksTest, AWinEndsAShootyOrbiterAndItsFans) {
  Phase(0, R"([{"Tick": 1, "Type": "OrbiterShooty", "MinAngle": 0, "MaxAngle": 360, "StartAngle": 90, "Speed": 20,
                "HP": 1000, "DistanceFromBoss": 7, "ShootEvery": 0.5, "LineCount": 3, "AngleRangeStart": -20,
                "AngleRangeEnd": 20, "LineTravelSpeed": 4, "OutOfBoundsSpeedMultiplier": 2, "Delay": 0.1},
               {"Tick": 4, "Type": "Win"}])");
  Start(3, false);
  LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return gm()->finished(); }, 6 * kPerSecond));
  EXPECT_GT(world->FindObjectOfType<OrbiterShooty>()->fansFired, 0) << "it fired before the win";
  Run(10 * kPerSecond);
  EXPECT_EQ(CountAfterTheEnd(log, "Orbiter fan:"), 0);
  EXPECT_EQ(world->FindObjectOfType<OrbiterShooty>(true), nullptr) << "shot down by the end of the fight";
}

TEST_F(FightEndAttacksTest, AFinalLossTakesTheShieldOrbiterAndTheBossImmunityWithIt) {
  Phase(0, R"([{"Tick": 0.5, "Type": "OrbiterShield", "MinAngle": 0, "MaxAngle": 360, "StartAngle": 90, "Speed": 20,
                "HP": 1000, "DistanceFromBoss": 7}])");
  Start(3, false);
  ASSERT_TRUE(RunUntil([&] { return bossHp()->_isImmune; }, 4 * kPerSecond));
  playerHp()->Revive();  // the revive was used: the next loss ends the fight
  playerHp()->TakeDamage(playerHp()->hp);
  ASSERT_TRUE(gm()->finished());
  Run(3 * kPerSecond);
  EXPECT_FALSE(bossHp()->_isImmune);
  EXPECT_EQ(world->FindObjectOfType<OrbiterShield>(true), nullptr);
}

}  // namespace
}  // namespace rr::test
