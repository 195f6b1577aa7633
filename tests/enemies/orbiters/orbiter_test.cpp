// Orbiters: a shield orbiter from a level script holding off "Win" until it is shot down; the
// travel (swapped range, full circle, a bad start angle); the HP pips; the player's attack
// switching to an orbiter while the ship is in its area and back; shooty fans (ShootyLines
// children of the orbiter), free and aimed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "enemies/lines/ShootyLines.h"
#include "enemies/orbiters/OrbiterArea.h"
#include "enemies/orbiters/OrbiterShield.h"
#include "enemies/orbiters/OrbiterShooty.h"
#include "enemies/orbiters/OrbiterTuning.h"
#include "player/powerups/PowerupTuning.h"
#include "enemies/orbiters/ShipArenaKit.h"
#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "platform/base/Log.h"
#include "platform/draw/LineRenderer.h"
#include "player/PlayerAttackFile.h"
#include "player/PlayerClassicAttack.h"

namespace rr::test {
namespace {

class OrbiterTest : public ShipArena {
 protected:
  OrbiterShield* Shield(float minA, float maxA, float start, float speed, int hitPoints) {
    return Spawn<OrbiterShield>("OrbiterShield", [&](OrbiterShield& o) {
      o.minAngle = minA;
      o.maxAngle = maxA;
      o.startAngle = start;
      o.speed = speed;
      o.hp = hitPoints;
      o.distanceFromBoss = 6;
    });
  }
  /// The real loader and timeline over one phase file, started now: their two objects.
  std::pair<GameObject*, GameObject*> Play(const std::string& phase) {
    GameObject* lo = world.CreateObject("LevelLoader");
    lo->SetActive(false);
    auto* loader = lo->AddComponent<LevelLoader>();
    loader->jsonFiles = {phase};
    GameObject* tm = world.CreateObject("TickManager");
    tm->SetActive(false);
    tm->AddComponent<TickManager>()->loader = loader;
    lo->SetActive(true);
    tm->SetActive(true);
    return {lo, tm};
  }
  OrbiterShooty* Shooty(bool focus, float outOfBounds = 2.5f) {
    return Spawn<OrbiterShooty>("OrbiterShooty", [&](OrbiterShooty& o) {
      o.minAngle = 0;
      o.maxAngle = 360;
      o.startAngle = 90;
      o.speed = 0;
      o.hp = 20;
      o.distanceFromBoss = 6;
      o.shootEvery = 1;
      o.shotCount = 5;
      o.startRange = -30;
      o.endRange = 30;
      o.focusPlayer = focus;
      o.outOfBoundsSpeedMultiplier = outOfBounds;
    });
  }
};

TEST_F(OrbiterTest, AShieldOrbiterFromTheScriptMakesWinDoNothingUntilItIsShotDown) {
  LevelFiles files;
  std::string phase = files.Phase(0, R"([
    {"Tick": 0, "Type": "OrbiterShield", "MinAngle": 0, "MaxAngle": 360, "StartAngle": 90, "Speed": 45,
     "HP": 30, "DistanceFromBoss": 6},
    {"Tick": 2, "Type": "Win"},
    {"Tick": 4, "Type": "Win"}])");
  Play(phase);

  Seconds(2.5f);
  auto orbiters = world.FindObjectsOfType<OrbiterShield>();
  ASSERT_EQ(orbiters.size(), 1u);
  OrbiterShield* o = orbiters[0];
  EXPECT_TRUE(o->_setup);
  EXPECT_EQ(o->pipCount(), 3);
  float a = o->Angle * Mathf::kDeg2Rad;
  ExpectNear(o->transform().position(), {6 * std::cos(a), 6 * std::sin(a)});
  EXPECT_TRUE(bossHp->_isImmune);
  EXPECT_EQ(bossHp->HP, 100) << "the first Win found the boss immune";
  EXPECT_TRUE(scene.flow->ends.empty());

  o->TakeDamage(30);  // shot down
  EXPECT_FALSE(bossHp->_isImmune) << "cleared as the death begins";
  Seconds(2.0f);
  EXPECT_EQ(scene.flow->ends, (std::vector<bool>{true})) << "the second Win kills the boss";
  EXPECT_TRUE(world.FindObjectsOfType<OrbiterShield>().empty()) << "the root went after the lines faded";
}

TEST_F(OrbiterTest, TravelSwapsAReversedRangeCirclesFreelyAndRefusesAStartOutsideTheRange) {
  OrbiterShield* swapped = Shield(200, 100, 150, 40, 10);
  OrbiterShield* circle = Shield(0, 360, 350, 90, 10);
  // Captures from here on, before the orbiter with the bad angle is spawned.
  LogCapture log;
  OrbiterShield* bad = Shield(100, 200, 50, 40, 10);
  world.Frame();
  EXPECT_EQ(swapped->minAngle, 100);
  EXPECT_EQ(swapped->maxAngle, 200);
  EXPECT_EQ(swapped->currentDirection, -1);
  // One frame at 40 degrees a second is 2.5 degrees, so 147.5.
  EXPECT_FLOAT_EQ(swapped->Angle, 150 - 40 * kDt) << "toward 100";
  EXPECT_TRUE(log.Has(LogLevel::Error, "Start angle 50 is not between min and max angle: (100, 200)"));
  // One frame has already run; these 15 complete the first second.
  Seconds(1.0f - kDt);
  // 440 wraps round to 80.
  EXPECT_NEAR(circle->Angle, 80, 1e-3f) << "350 + 90, no bounce";
  Seconds(2.0f);
  EXPECT_EQ(swapped->currentDirection, 1);
  // The 50 degrees down to 100 take exactly 20 frames of 2.5, so no overshoot blurs the turn. The
  // other 28 of the 48 frames add 70.
  EXPECT_NEAR(swapped->Angle, 170, 1e-3f) << "set to 100 after 1.25 s, then 1.75 s back up";
  EXPECT_FALSE(bad->_setup) << "its set-up stopped";
}

TEST_F(OrbiterTest, PipsGoOneAtATimeAndTheLastShrinksWithTheHealthLeft) {
  OrbiterShield* o = Shield(0, 360, 0, 0, 30);
  OrbiterShield* big = Shield(0, 360, 180, 0, 30);
  Seconds(1.5f);
  ASSERT_EQ(o->pipCount(), 3);
  o->TakeDamage(0);
  EXPECT_NE(o->targetSprite->transform().localPosition(), Vector3(0, 0, 0)) << "a hit of 0 still shakes";
  std::vector<int> pips;
  for (int i = 0; i < 5; ++i) {
    o->TakeDamage(5);
    pips.push_back(o->pipCount());
  }
  // The count is the health divided by 10, rounded up: 25 needs 3 pips, 20 needs 2.
  EXPECT_EQ(pips, (std::vector<int>{3, 2, 2, 1, 1})) << "at 25, 20, 15, 10, 5";
  Seconds(2.0f);
  GameObject* last = o->hpSegmentHolder->children().back();
  // The last pip has 5 of its 10 HP left, so it rests halfway between 0.35 and 0.9, at 0.625.
  EXPECT_NEAR(last->transform().localPosition().magnitude(), 0.35f + (0.9f - 0.35f) * 0.5f, 1e-3f) << "half of its share";
  big->TakeDamage(25);
  // The 5 HP left would need one pip, but a single hit takes off no more than one, so 3 becomes 2.
  EXPECT_EQ(big->pipCount(), 2) << "one pip per hit";
}

TEST_F(OrbiterTest, TheAttackAimsAtTheOrbiterWhileTheShipIsInItsAreaAndAtTheBossOutside) {
  OrbiterShooty* o = Shooty(false);
  // Long enough that no fan is fired during this test.
  o->shootEvery = 100;
  Seconds(1.5f);
  ASSERT_TRUE(o->_setup);
  EXPECT_EQ(attack->Target(), boss);
  PlaceShip({0, 9, 0});  // above the orbiter at 90 degrees
  // Four frames for the area to notice that the ship has come in.
  Seconds(0.25f);
  EXPECT_EQ(attack->Target(), &o->gameObject());
  PlaceShip({0, -9, 0});
  Seconds(0.25f);
  EXPECT_EQ(attack->Target(), boss);
  PlaceShip({0, 9, 0});
  Seconds(0.25f);
  o->TakeDamage(o->hp);
  // No frame runs between the kill and this check, so the orbiter must leave the list within
  // TakeDamage itself, with the ship still in its area.
  EXPECT_EQ(attack->Target(), boss) << "a dead orbiter leaves the list";
}

TEST_F(OrbiterTest, AShootyOrbiterFiresAFanEveryIntervalOnceLiveAndAimsAtTheShipWhenAsked) {
  LogCapture log;
  OrbiterShooty* free = Shooty(false, /*outOfBounds=*/0);  // a designer's 0
  Seconds(1.0f);
  EXPECT_EQ(free->fansFired, 0) << "nothing while popping in";
  Seconds(0.5f);
  auto fans = world.FindObjectsOfType<ShootyLines>();
  ASSERT_EQ(fans.size(), 1u);
  EXPECT_EQ(fans[0]->gameObject().parent(), &free->gameObject());
  EXPECT_TRUE(fans[0]->isOrbiter && fans[0]->isChildOfOrbiter);
  EXPECT_EQ(fans[0]->shotCount, 5);
  EXPECT_EQ(fans[0]->startRange, -30);
  EXPECT_EQ(fans[0]->endRange, 30);
  EXPECT_EQ(fans[0]->attachedEnemy.get(), boss->GetComponent<EnemyBase>());
  EXPECT_EQ(fans[0]->outOfBoundsSpeedMultiplier, 1) << "0 would freeze a shot past the outline";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Orbiter: OutOfBoundsSpeedMultiplier 0 would stop shots past the outline; using 1"));
  EXPECT_TRUE(free->_shooting) << "until the fan's shooters are out";
  Seconds(1.4f);
  EXPECT_EQ(free->fansFired, 2);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Orbiter fan: 5 lines from -30 to 30"));
  free->KillAttack(EnemyAttack::KilledFrom::Clear);
  log.Clear();
  Seconds(3.0f);
  EXPECT_TRUE(world.FindObjectsOfType<OrbiterShooty>().empty());
  EXPECT_FALSE(log.Contains("Orbiter fan:")) << "a dead orbiter fires no more";

  PlaceShip({6, 0, 0});  // the orbiter sits at (0, 6): the ship is 135 degrees clockwise of up
  log.Clear();
  OrbiterShooty* aimed = Shooty(true);
  Seconds(1.5f);
  EXPECT_EQ(aimed->fansFired, 1);
  float from = 0, to = 0;
  int aimedFans = 0;
  for (const auto& l : log.lines())
    aimedFans += std::sscanf(l.text.c_str(), "Orbiter fan: 5 lines from %f to %f", &from, &to) == 2;
  EXPECT_EQ(aimedFans, 1);
  EXPECT_NEAR(from, -165, 0.01f) << "the ship's direction, -135, less half the range";
  EXPECT_NEAR(to, -105, 0.01f);
}

TEST_F(OrbiterTest, AShootyRecordWithoutTheOutOfBoundsMultiplierKeepsItsShotsSpeedWithoutAWarning) {
  struct Case {
    const char* key;      // the record's OutOfBoundsSpeedMultiplier entry
    float used;           // what its fans get
    bool warned;
  };
  for (const Case& c : {Case{"", 1, false}, Case{R"(, "OutOfBoundsSpeedMultiplier": 3)", 3, false},
                        Case{R"(, "OutOfBoundsSpeedMultiplier": 0)", 1, true},
                        Case{R"(, "OutOfBoundsSpeedMultiplier": -2)", 1, true}}) {
    SCOPED_TRACE(c.key);
    LevelFiles files;
    std::string phase = files.Phase(0, std::string(R"([{"Tick": 0, "Type": "OrbiterShooty", "MinAngle": 0, "MaxAngle": 360,
      "StartAngle": 90, "Speed": 0, "HP": 20, "DistanceFromBoss": 6, "ShootEvery": 1, "LineCount": 2,
      "AngleRangeStart": -10, "AngleRangeEnd": 10, "LineTravelSpeed": 4, "Delay": 0.1)") + c.key + "}]");
    LogCapture log;
    auto [lo, tm] = Play(phase);
    Seconds(1.5f);
    auto fans = world.FindObjectsOfType<ShootyLines>();
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_EQ(fans[0]->outOfBoundsSpeedMultiplier, c.used);
    EXPECT_EQ(log.Contains("OutOfBoundsSpeedMultiplier"), c.warned);
    for (GameObject* g : {lo, tm}) world.Destroy(g);
    for (OrbiterShooty* o : world.FindObjectsOfType<OrbiterShooty>(true)) world.Destroy(o->gameObject().parent());
    Seconds(0.1f);
  }
}

TEST_F(OrbiterTest, TheAreaLinesFadeInOverSixTenthsAndTheRungsOverTwoSeconds) {
  OrbiterShield* o = Shield(0, 360, 90, 0, 50);
  for (int i = 0; i < 200 && !o->_setup; ++i) world.Frame();
  ASSERT_TRUE(o->_setup) << "popped in";
  OrbiterArea* area = o->arena.get();
  auto alpha = [&](const char* child) {
    GameObject* g = area->gameObject().FindChild(child);
    return g ? g->GetComponent<LineRenderer>()->startColor.a : -1.0f;
  };
  const std::string left = area->gameObject().children()[0]->name();
  Seconds(0.3f);
  EXPECT_NEAR(alpha(left.c_str()), 0.5f, 0.06f) << "halfway to solid";
  ASSERT_GE(alpha("Decor 0"), 0.0f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(alpha(left.c_str()), 1.0f);
  EXPECT_NEAR(alpha("Decor 0"), 0.15f * 0.7f / 2, 0.01f) << "a rung takes 2 s to reach 0.15";
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(alpha("Decor 0"), 0.15f);
  EXPECT_FLOAT_EQ(alpha("DecorDash 0"), 0.0f) << "the dash look stays hidden while the ship does not dash";
}

TEST_F(OrbiterTest, TheShipsBulletsShootDownAShieldOrbiterFromInsideItsAreaAndTheBossIsOpenAgain) {
  std::string error;
  auto file = PlayerAttackFile::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/player/attacks.json", &error);
  ASSERT_TRUE(file) << error;
  // Registered before the gun that fires from this data is added.
  file->RegisterTemplates();
  auto* gun = ship->AddComponent<PlayerClassicAttack>();
  gun->attackData = file->RecordFor(PlayerAttackType::Classic);
  OrbiterShield* o = Shield(0, 360, 90, 0, 3);
  Seconds(1.5f);
  ASSERT_TRUE(bossHp->_isImmune);
  // The line from here to the boss passes about 1.9 units from the orbiter at (0, 6), so a hit
  // comes from aiming at it, not from a shot meant for the boss.
  PlaceShip({3, 9, 0});  // in the area, off the straight way to the boss
  Seconds(0.25f);
  ASSERT_EQ(gun->Target(), &o->gameObject());
  LogCapture log;
  Seconds(8.0f);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Destroying all lines")) << "shot down, its lines fade";
  EXPECT_FALSE(bossHp->_isImmune);
  EXPECT_TRUE(world.FindObjectsOfType<OrbiterShield>().empty());
  EXPECT_EQ(gun->Target(), boss) << "the list is empty again";
}

TEST(OrbiterAndPowerupTuning, BrokenValuesAreNamedWithTheirFileAndKeepTheirDefaults) {
  LevelFiles files;  // a temporary folder
  std::string orbiters = files.dir() + "/orbiters.json", powerups = files.dir() + "/powerups.json";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before it
  // is loaded.
  std::ofstream(orbiters) << R"({"hpPerSegment": -1, "areaLength": "long", "minSegmentDistance": 0.5})";
  std::ofstream(powerups) << R"({"inactiveTimeToDespawn": -2, "shouldTeleport": 1, "iconRotationSpeed": 30})";
  LogCapture log;
  OrbiterTuning o = OrbiterTuning::Load(orbiters);
  Powerups::PowerupTuning p = Powerups::PowerupTuning::Load(powerups);
  EXPECT_EQ(o.hpPerSegment, 10);
  EXPECT_EQ(o.areaLength, 14);
  EXPECT_EQ(o.minSegmentDistance, 0.5f);
  EXPECT_EQ(p.inactiveTimeToDespawn, 6);
  // True is the default, but a 1 read as a boolean would give it too; the warning checked below
  // tells the two apart.
  EXPECT_TRUE(p.shouldTeleport);
  EXPECT_EQ(p.iconRotationSpeed, 30);
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      orbiters + ": \"hpPerSegment\" = -1 is not a number from 0.001 to 10000; keeping 10"));
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      orbiters + ": \"areaLength\" = \"long\" is not a number from 0.001 to 10000; keeping 14"));
  // The lower limit differs by key: 0 is accepted here, while hpPerSegment and areaLength must be
  // at least 0.001.
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      powerups + ": \"inactiveTimeToDespawn\" = -2 is not a number from 0 to 10000; keeping 6"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, powerups + ": \"shouldTeleport\" = 1 is not true or false; keeping true"));
  EXPECT_EQ(OrbiterTuning::Load(files.dir() + "/missing.json").areaLength, 14) << "a missing file keeps every default";
}

}  // namespace
}  // namespace rr::test
