// The end of a fight reaches every attack that could still act: after a win (or a loss after
// the revive) no orbiter fires or shields. After a clear nothing hurts a second later: shots
// flying on their own stop at once, and spawners stop spawning.
#include <gtest/gtest.h>

#include <string>

#include "enemies/BossHP.h"
#include "enemies/bombs/ArrayBomb.h"
#include "enemies/bullets/BulletRain.h"
#include "enemies/bullets/RainingBullet.h"
#include "enemies/bullets/ShootOffShot.h"
#include "enemies/lines/LineShot.h"
#include "enemies/missiles/Missile.h"
#include "enemies/slices/SquaredOffHarm.h"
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

TEST_F(FightEndAttacksTest, AShootyOrbiterHoldsItsFireWhileAFirstLossFreezesTheFight) {
  Phase(0, R"([{"Tick": 1, "Type": "OrbiterShooty", "MinAngle": 0, "MaxAngle": 360, "StartAngle": 90, "Speed": 20,
                "HP": 1000, "DistanceFromBoss": 7, "ShootEvery": 0.5, "LineCount": 3, "AngleRangeStart": -20,
                "AngleRangeEnd": 20, "LineTravelSpeed": 4, "Delay": 0.1}])");
  Start(3, false);
  ASSERT_TRUE(RunUntil([&] {
    OrbiterShooty* o = world->FindObjectOfType<OrbiterShooty>();
    return o && o->fansFired > 0;
  }, 4 * kPerSecond));
  playerHp()->TakeDamage(playerHp()->hp);  // the revive is still on offer: the fight freezes
  ASSERT_TRUE(gm()->finished());
  OrbiterShooty* o = world->FindObjectOfType<OrbiterShooty>();
  const int before = o->fansFired;
  Run(10 * kPerSecond);  // ten seconds of real time on the revive offer
  EXPECT_EQ(o->fansFired, before) << "no fan piles up while the fight is frozen";
  gm()->ReviveGame();
  Run(2 * kPerSecond);
  EXPECT_GT(o->fansFired, before) << "firing again once the fight goes on";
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

// Whether a piece of kind T can still hurt: one of its colliders is on, on an active object.
template <class T>
bool AnyLive(World& w) {
  for (T* piece : w.FindObjectsOfType<T>(true))
    for (Collider2D* c : piece->gameObject().template GetComponentsInChildren<Collider2D>(true))
      if (c->enabled() && c->gameObject().activeInHierarchy()) return true;
  return false;
}
template <class T>
size_t Count(World& w) {
  return w.FindObjectsOfType<T>(true).size();
}

TEST_F(FightEndAttacksTest, AClearedAttackHurtsNoMoreThanASecondLater) {
  struct Case {
    const char* name;
    const char* move;          // slow shots well on their way, or a spawner mid-work, at the clear
    float clearAt;             // seconds
    bool atOnce;               // its shots stop hurting in the frame of the clear
    bool (*live)(World&);      // a piece can still hurt
    size_t (*count)(World&);   // its pieces still there (nullptr: they stay, switched off)
  };
  const Case cases[] = {
      {"BulletRain",
       R"({"Tick": 0, "Type": "BulletRain", "Side": "top", "BulletCount": 3, "TravelSpeed": 1, "StartPosition": 0.3,
           "EndPosition": 0.7, "Delay": 0.1})",
       3.0f, true, AnyLive<RainingBullet>, [](World& w) { return Count<RainingBullet>(w) + Count<BulletRain>(w); }},
      {"DelayedShooter",
       R"({"Tick": 0, "Type": "DelayedShooter", "NumSides": 3, "SpawnPointAngle": 0, "Indent": 1, "BlinkTime": 0.2,
           "MissileSpeed": 1, "SelfMovementSpeed": 0, "IndentSpeed": 0, "AxisRotation": 0, "Cycle": 2})",
       2.0f, true, AnyLive<LineShot>, Count<LineShot>},
      {"ShootOff",
       R"({"Tick": 0, "Type": "ShootOff", "StartingRotation": 0, "AddedRotation": 0, "Speed": 1, "BlinkTime": 0.1,
           "BlinksToShoot": 1})",
       1.5f, true, AnyLive<ShootOffShot>, Count<ShootOffShot>},
      {"Missiles", R"({"Tick": 0, "Type": "Missiles", "MissileCount": 8})", 1.2f, false, AnyLive<Missile>,
       Count<Missile>},
      {"SquaredOff",
       R"({"Tick": 0, "Type": "SquaredOff", "StartBlinkCount": 2, "StartDamageDuration": 0.5, "PhaseTwoIteration": 3})",
       2.2f, true, AnyLive<SquaredOffHarm>, nullptr},
      {"ArrayOfBombs",
       R"({"Tick": 0, "Type": "ArrayOfBombs", "BombCount": 3, "BombStartSize": 0.5, "GrowthSpeed": 0.1,
           "TimeToExplode": 3})",
       1.2f, true, AnyLive<ArrayBomb>, Count<ArrayBomb>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Phase(0, std::string("[") + c.move + R"(, {"Tick": )" + std::to_string(c.clearAt) + R"(, "Type": "ClearAttacks"}])");
    Start(3, false, /*god=*/true);
    ASSERT_TRUE(RunUntil([&] { return ticks()->TotalTime() >= c.clearAt - 0.1f; }, 10 * kPerSecond));
    ASSERT_TRUE(c.live(*world)) << "out and dangerous before the clear";
    ASSERT_TRUE(RunUntil([&] { return ticks()->TotalTime() >= c.clearAt + 0.02f; }, kPerSecond));
    if (c.atOnce) {
      EXPECT_FALSE(c.live(*world)) << "nothing hurts after the clear";
    }
    Run(kPerSecond);
    EXPECT_FALSE(c.live(*world)) << "nothing hurts a second after the clear";
    if (c.count) {
      EXPECT_EQ(c.count(*world), 0u) << "gone within a second";
    }
    Run(4 * kPerSecond);
    EXPECT_FALSE(c.live(*world)) << "and nothing comes later";
  }
}

}  // namespace
}  // namespace rr::test
