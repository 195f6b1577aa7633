// The missiles in a small fight: a missile that never comes near the ship homes until the frame
// it leaves the boss's shape and explodes there, not before; one that comes within range stops,
// aims and flies straight into the ship, hurting once and leaving no explosion; three missiles
// leave half a second apart and the shooter goes after the last; an explosion with its collider
// off altogether never hurts; the values file with its curves.
#include <gtest/gtest.h>

#include "enemies/missiles/Missile.h"
#include "enemies/missiles/MissileExplosion.h"
#include "enemies/missiles/MissileJuice.h"
#include "enemies/missiles/MissileShooter.h"
#include "enemies/missiles/MissileValues.h"
#include "enemies/projectiles/AttackSceneKit.h"
#include "fight/Boss.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr::test {
namespace {

// Runs missile attacks in a simulated fight, one fixed frame of 1/64 s at a time, and checks what
// each frame leaves behind. Most tests place a ship first, then start missiles through a level
// script or by spawning a template directly, and then step the world. Results are read from the
// missile's phase and position, the ship's health and the objects still live. The explosion test
// builds worlds of its own, and the values test needs no world because it only reads files.
constexpr float kDt = 1.0f / 64;

class MissileTest : public AttackScene {
 protected:
  // 1/64 is exact in binary floating point, so frame times add up without rounding drift and a
  // frame count can be compared exactly.
  MissileTest() : AttackScene(kDt) {}
  // Call BossOf first: `boss` is null until then.
  Boss* bossShape() { return boss->GetComponent<Boss>(); }
};

TEST_F(MissileTest, AMissileOutOfRangeExplodesTheFrameItLeavesTheShapeAndNotBefore) {
  Ship({12, 2, 0});
  BossOf(5);
  Frames(2);
  Level({R"([{"Tick": 0, "Type": "Missiles", "MissileCount": 1}])"});
  // A Ref instead of a raw pointer, because the loop tests it after the missile may have been
  // destroyed.
  Ref<Missile> missile;
  bool launched = false;
  Vector3 last;
  float lastSpeed = 0;
  for (int frame = 0; frame < 600; ++frame) {
    world.Frame();
    // Once `launched` is set the search is skipped, so an empty ref from then on means the missile
    // has gone, not that it has yet to leave.
    if (!launched && (missile = world.FindObjectOfType<Missile>())) launched = true;
    if (!launched) continue;
    if (!missile) break;  // destroyed in this frame
    // Recorded on each frame the missile survives, so after the loop these hold its last state
    // before the explosion.
    last = missile->transform().position();
    lastSpeed = missile->travelSpeed;
    ASSERT_TRUE(bossShape()->InBounds(last)) << "still flying outside the shape, frame " << frame;
    ASSERT_TRUE(Live<MissileExplosion>().empty()) << "exploded inside the shape, frame " << frame;
    EXPECT_EQ(missile->phase, 0) << "never within range: it keeps homing";
  }
  ASSERT_TRUE(launched && !missile) << "left the shape within 600 frames";
  std::vector<MissileExplosion*> blasts = Live<MissileExplosion>();
  ASSERT_EQ(blasts.size(), 1u);
  Vector3 end = blasts[0]->transform().position();
  EXPECT_FALSE(bossShape()->InBounds(end)) << "where the missile was when it left";
  // A frame's step is speed times kDt; the factor 1.5 leaves room for a speed that changes after
  // the last sample. At speed 8 the step is 0.125 and the limit 0.1876.
  EXPECT_LE(Vector3::Distance(end, last), lastSpeed * kDt * 1.5f + 1e-4f) << "one step past the edge";
  EXPECT_GT(end.x, 0.0f) << "it turned back toward the ship";
  EXPECT_EQ(hp->hp, 3);
}

TEST_F(MissileTest, AMissileInRangeAimsThenHitsTheShipOnceWithoutAnExplosion) {
  Ship({0, -3, 0});
  BossOf(6);
  Frames(2);
  Level({R"([{"Tick": 0, "Type": "Missiles", "MissileCount": 1}])"});
  Frames(2);
  // The raw pointer is good only while the missile lives, so it is last used in the aiming checks
  // before the flight.
  Missile* missile = world.FindObjectOfType<Missile>();
  ASSERT_TRUE(missile);
  EXPECT_EQ(missile->phase, 1) << "launched within range of the ship: it stops to aim";
  Vector3 aimFrom = missile->transform().position();
  // Stops short of the end of aiming, allowing for the frames already spent. A timer of 0.5 s
  // would give 32 - 4 = 28 frames.
  Frames(static_cast<int>(MissileValues::Authored().phaseOneTimer / kDt) - 4);
  EXPECT_EQ(missile->phase, 1);
  EXPECT_EQ(missile->transform().position(), aimFrom) << "no movement while aiming";
  // Ends in the frame of the hit; the cap of 300 frames, about 4.7 s, keeps a miss from looping
  // forever.
  for (int frame = 0; frame < 300 && hp->hp == 3; ++frame) world.Frame();
  EXPECT_EQ(hp->hp, 2);
  Frames(2);
  EXPECT_TRUE(Live<Missile>().empty());
  EXPECT_TRUE(Live<MissileExplosion>().empty());
  EXPECT_TRUE(Live<MissileShooter>().empty()) << "the shooter goes with its last missile";
}

TEST_F(MissileTest, ThreeMissilesLeaveHalfASecondApart) {
  Ship({30, 0, 0});
  BossOf(6);
  GameObject* holder = world.CreateObject("Attacks");
  GameObject* o = Spawn("Missiles", holder);
  auto* shooter = o->GetComponent<MissileShooter>();
  // Set before the first world frame, so the shooter starts with its full count.
  shooter->missileCount = 3;
  std::vector<int> launchFrames;
  for (int frame = 1; frame <= 40; ++frame) {
    int before = shooter->launched();
    world.Frame();
    if (shooter->launched() > before) launchFrames.push_back(frame);
  }
  // Frame 1 is the shooter's first frame; 0.5 s is 32 frames.
  EXPECT_EQ(launchFrames, (std::vector<int>{1, 33}));
  // The numbering carries on from the first loop, and the third launch is due on frame 1 + 2 * 32
  // = 65.
  for (int frame = 41; frame <= 70; ++frame) {
    int before = shooter->launched();
    world.Frame();
    if (shooter->launched() > before) launchFrames.push_back(frame);
  }
  EXPECT_EQ(launchFrames, (std::vector<int>{1, 33, 65}));
  // Asks the world instead of `shooter`, which points to nothing valid once the shooter is
  // destroyed.
  for (int frame = 0; frame < 1000 && !Live<MissileShooter>().empty(); ++frame) world.Frame();
  EXPECT_TRUE(Live<MissileShooter>().empty());
  EXPECT_TRUE(Live<Missile>().empty());
}

TEST_F(MissileTest, TheShooterOutlivesAGapBetweenItsMissiles) {
  Ship({30, 0, 0});
  BossOf(6);
  GameObject* holder = world.CreateObject("Attacks");
  auto* shooter = Spawn("Missiles", holder)->GetComponent<MissileShooter>();
  shooter->missileCount = 2;
  Frames(2);
  world.Destroy(&world.FindObjectOfType<Missile>()->gameObject());  // the first is gone early
  // 42 frames in all, past the second launch due on frame 33.
  Frames(40);
  EXPECT_EQ(shooter->launched(), 2) << "the second still leaves";
  EXPECT_EQ(Live<Missile>().size(), 1u);
}

TEST_F(MissileTest, AnExplosionWithItsColliderOffAltogetherNeverHurts) {
  // The pass with the collider on shows that this placement does hurt, which gives the unhurt pass
  // its meaning.
  for (bool off : {true, false}) {
    SCOPED_TRACE(off ? "collider off altogether" : "collider on after the delay");
    World w(FixedFrames(kDt));
    HealthScene scene(w);
    GameObject* s = w.CreateObject("Player");
    s->SetTag("Player");
    s->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* shipHp = s->AddComponent<PlayerHP>();
    GameObject* blast = Instantiate(*Templates::Find(MissileExplosion::TEMPLATE), nullptr);
    blast->GetComponent<MissileExplosion>()->disableColliderAlltogether = off;
    for (int i = 0; i < 30; ++i) w.Frame();
    EXPECT_EQ(shipHp->hp, off ? 3 : 2);
  }
}

TEST_F(MissileTest, TheMissileSpriteStretchesAboveTenUnitsASecond) {
  Ship({30, 0, 0});
  GameObject* m = Spawn("Missile");
  auto* missile = m->GetComponent<Missile>();
  auto* juice = m->GetComponentInChildren<MissileJuice>();
  ASSERT_TRUE(juice);
  // Two equal keys hold the value at 12 throughout, so the speed stays above the threshold of ten.
  missile->curvePhaseZero = AnimationCurve::Linear({{0, 12}, {10, 12}});
  Frames(30);
  EXPECT_NEAR(juice->transform().localScale().x, MissileJuice::THIN, 1e-3f);
  EXPECT_NEAR(juice->transform().localScale().y, MissileJuice::LONG, 1e-3f);
  missile->curvePhaseZero = AnimationCurve::Linear({{0, 4}, {10, 4}});
  Frames(30);
  EXPECT_NEAR(juice->transform().localScale().x, 1, 1e-3f);
}

TEST(MissileValuesFile, CurvesAreReadAndABrokenOneIsNamed) {
  LogCapture log;
  // The second key of curvePhaseTwo (0.5) lies before its first (1), and the flag is text. Each is
  // refused alone; the other entries still load.
  TuningFile v = TuningFile::Parse(R"({"missile": {
      "stopHomingRange": 2, "phaseOneTimer": 0.5, "bodyLength": 0.7, "bodyWidth": 0.3,
      "curvePhaseZero": [{"time": 0, "value": 3}, {"time": 1, "value": 5}],
      "curvePhaseTwo": [{"time": 1, "value": 3}, {"time": 0.5, "value": 5}],
      "rotationCurve": [{"time": 0, "value": 1, "outTangent": 2}]},
    "missileExplosion": {"aliveTime": 0.4, "radius": 1, "disableColliderAlltogether": "no"}})",
                                           "missiles.json");
  MissileValues m = MissileValues::Read(v);
  EXPECT_EQ(m.stopHomingRange, 2);
  // The tolerance leaves the curve's shape between its keys open; only a value near the midpoint
  // of 3 and 5 is required.
  EXPECT_NEAR(m.curvePhaseZero.Evaluate(0.5f), 4, 0.5f);
  EXPECT_EQ(m.curvePhaseTwo.Evaluate(0.5f), MissileValues().curvePhaseTwo.Evaluate(0.5f)) << "default kept";
  // A single key gives its value at any time, here long after the key.
  EXPECT_EQ(m.rotationCurve.Evaluate(3), 1);
  EXPECT_FALSE(m.disableColliderAlltogether);
  EXPECT_TRUE(log.Contains("missiles.json: \"missile.curvePhaseTwo\" = [{\"time\":1,\"value\":3},"));
  EXPECT_TRUE(log.Contains("(key 1 does not come after the one before); keeping the default curve"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "missiles.json: \"missileExplosion.disableColliderAlltogether\" = \"no\" is "
                                         "not true or false; keeping false"));
  // Drops the warnings expected above, so the count covers only the next file.
  log.Clear();
  MissileValues::Read(TuningFile::Load(Paths::Asset(MissileValues::FILE)));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the game's file";
}

}  // namespace
}  // namespace rr::test
