// The end of a fight reaches every attack that could still act: after a win (or a loss after
// the revive) no orbiter fires or shields. A cleared attack's shots that fly on their own stop
// hurting at once and are gone within a second.
#include <gtest/gtest.h>

#include <string>

#include "enemies/BossHP.h"
#include "enemies/bullets/RainingBullet.h"
#include "enemies/bullets/ShootOffShot.h"
#include "enemies/lines/LineShot.h"
#include "enemies/orbiters/OrbiterShield.h"
#include "enemies/orbiters/OrbiterShooty.h"
#include "fight/FightSceneKit.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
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

// Every collider of the pieces of kind T, and whether one is still on.
template <class T>
bool AnyLive(World& w) {
  for (T* piece : w.FindObjectsOfType<T>(true))
    for (Collider2D* c : piece->gameObject().template GetComponentsInChildren<Collider2D>(true))
      if (c->enabled()) return true;
  return false;
}

TEST_F(FightEndAttacksTest, ShotsOfAClearedAttackStopHurtingAtOnceAndAreGoneWithinASecond) {
  struct Case {
    const char* name;
    const char* move;     // slow shots, well on their way at the clear
    float clearAt;        // seconds
    bool (*live)(World&); // a shot can still hurt
    size_t (*count)(World&);
  };
  const Case cases[] = {
      {"BulletRain",
       R"({"Tick": 0, "Type": "BulletRain", "Side": "top", "BulletCount": 3, "TravelSpeed": 1, "StartPosition": 0.3,
           "EndPosition": 0.7, "Delay": 0.1})",
       3.0f, AnyLive<RainingBullet>, [](World& w) { return w.FindObjectsOfType<RainingBullet>(true).size(); }},
      {"DelayedShooter",
       R"({"Tick": 0, "Type": "DelayedShooter", "NumSides": 3, "SpawnPointAngle": 0, "Indent": 1, "BlinkTime": 0.2,
           "MissileSpeed": 1, "SelfMovementSpeed": 0, "IndentSpeed": 0, "AxisRotation": 0, "Cycle": 2})",
       2.0f, AnyLive<LineShot>, [](World& w) { return w.FindObjectsOfType<LineShot>(true).size(); }},
      {"ShootOff",
       R"({"Tick": 0, "Type": "ShootOff", "StartingRotation": 0, "AddedRotation": 0, "Speed": 1, "BlinkTime": 0.1,
           "BlinksToShoot": 1})",
       1.5f, AnyLive<ShootOffShot>, [](World& w) { return w.FindObjectsOfType<ShootOffShot>(true).size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Phase(0, std::string("[") + c.move + R"(, {"Tick": )" + std::to_string(c.clearAt) + R"(, "Type": "ClearAttacks"}])");
    Start(3, false, /*god=*/true);
    ASSERT_TRUE(RunUntil([&] { return ticks()->TotalTime() >= c.clearAt - 0.1f; }, 10 * kPerSecond));
    ASSERT_TRUE(c.live(*world)) << "shots out and dangerous before the clear";
    ASSERT_TRUE(RunUntil([&] { return ticks()->TotalTime() >= c.clearAt + 0.02f; }, kPerSecond));
    EXPECT_FALSE(c.live(*world)) << "no shot hurts after the clear";
    Run(kPerSecond);
    EXPECT_EQ(c.count(*world), 0u) << "gone within a second";
  }
}

}  // namespace
}  // namespace rr::test
