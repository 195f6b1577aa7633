// The projectile attacks in a small fight: a comet homing on a moving ship locks within a unit
// of it and lands where it locked; a refused hit leaves the comet going until a hit lands; a
// comet killed while drawing retracts and goes without a blast; the curved ball's path (clamped
// curve share, straight without strength) is drawn through a pause before it moves, and the line
// is eaten behind it; both curved balls load from a level and the idle one shrinks away after
// its duration; bouncy ball sizes from text, a small ball that bursts without dividing
// and a big one that divides at once on a hit; the template values file.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/projectiles/AttackSceneKit.h"
#include "enemies/projectiles/BouncyBall.h"
#include "enemies/projectiles/BouncyBallExplosion.h"
#include "enemies/projectiles/Comet.h"
#include "enemies/projectiles/CometExplosion.h"
#include "enemies/projectiles/CurvedBall.h"
#include "enemies/projectiles/IdleCurvedBall.h"
#include "enemies/projectiles/ProjectileValues.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/Random.h"
#include "platform/draw/LineRenderer.h"

namespace rr::test {
namespace {

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

std::string CometMove(Vector2 start, Vector2 end, bool onPlayer, float travelSpeed) {
  return "[{\"Tick\": 0, \"Type\": \"Comet\", \"StartX\": " + std::to_string(start.x) +
         ", \"StartY\": " + std::to_string(start.y) + ", \"EndX\": " + std::to_string(end.x) +
         ", \"EndY\": " + std::to_string(end.y) + ", \"EndOnPlayer\": " + (onPlayer ? "true" : "false") +
         ", \"Size\": 1, \"TravelSpeed\": " + std::to_string(travelSpeed) + ", \"Acceleration\": 2}]";
}

using ProjectileTest = AttackScene;

TEST_F(ProjectileTest, ACometHomingOnAMovingShipLocksWithinOneUnitAndLandsWhereItLocked) {
  Ship({6, -4, 0});
  drift->velocity = {0, 3, 0};
  Level({CometMove({-6, 6}, {0, 0}, /*onPlayer=*/true, 14)});
  Comet* comet = nullptr;
  Vector2 lockedAt;
  for (int frame = 0; frame < 200 && !lockedAt.magnitude(); ++frame) {
    world.Frame();
    if (!comet) comet = world.FindObjectOfType<Comet>();
    if (!comet || comet->trail().size() < 2) continue;
    Vector2 shipAt = XY(ship->transform().position());
    if (comet->positionLocked()) {
      const auto& trail = comet->trail();
      EXPECT_EQ(XY(trail.back()), shipAt) << "the last vertex is the ship at the lock";
      EXPECT_LT(Vector2::Distance(XY(trail[trail.size() - 2]), shipAt), Comet::LOCK_DISTANCE) << "the head";
      EXPECT_GT(std::fabs(trail[trail.size() / 2].x - trail.front().x), 0.1f);
      lockedAt = shipAt;
    } else {
      EXPECT_GE(Vector2::Distance(XY(comet->trail().back()), shipAt), Comet::LOCK_DISTANCE) << "frame " << frame;
      EXPECT_EQ(XY(comet->transform().position()), Vector2(-6, 6)) << "the body waits for the lock";
    }
  }
  ASSERT_TRUE(comet && comet->positionLocked());
  // The ship drifts on; the comet flies the trail and bursts at its end, missing it.
  for (int frame = 0; frame < 200 && !Live<Comet>().empty(); ++frame) world.Frame();
  ASSERT_TRUE(Live<Comet>().empty());
  std::vector<CometExplosion*> blasts = Live<CometExplosion>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LE(Vector2::Distance(XY(blasts[0]->transform().position()), lockedAt), Comet::VERTEX_REACHED + 0.01f);
  EXPECT_EQ(hp->hp, 3);
}

// A ship faster than the trail's head would be chased around the whole road, the trail painting
// all of it as the warning: the trail locks after maxHomingTime instead, aimed where the ship is.
TEST_F(ProjectileTest, AHomingTrailThatCannotCatchTheShipLocksAfterItsHomingTime) {
  Ship({6, -4, 0});
  drift->velocity = {0, 30, 0};  // far faster than the head
  Level({CometMove({-6, 6}, {0, 0}, /*onPlayer=*/true, 14)});
  Comet* comet = nullptr;
  float homing = 0;
  for (int frame = 0; frame < 400 && !(comet && comet->positionLocked()); ++frame) {
    world.Frame();
    if (!comet) comet = world.FindObjectOfType<Comet>();
    else homing += world.time().deltaTime;
  }
  ASSERT_TRUE(comet && comet->positionLocked());
  EXPECT_NEAR(homing, comet->maxHomingTime, 0.1f);
  EXPECT_EQ(XY(comet->trail().back()), XY(ship->transform().position())) << "aimed where the ship is at the lock";
}

TEST_F(ProjectileTest, ARefusedHitLeavesTheCometGoingUntilAHitLands) {
  Ship({-6, 0, 0});
  hp->TimedImmune(0.5f);
  Level({CometMove({-6, 0}, {20, 0}, /*onPlayer=*/false, 10)});
  Frames(16);  // 0.25 s: the comet sits on the ship, drawing its trail
  ASSERT_EQ(Live<Comet>().size(), 1u) << "the hit was refused";
  EXPECT_EQ(hp->hp, 3);
  EXPECT_TRUE(Live<CometExplosion>().empty());
  Frames(24);  // immunity over while still touching: the contact's next frame hurts
  EXPECT_EQ(hp->hp, 2);
  EXPECT_TRUE(Live<Comet>().empty());
  EXPECT_EQ(Live<CometExplosion>().size(), 1u);
}

TEST_F(ProjectileTest, ACometOfNoSizeIsNamedAndGrowsToSizeOne) {
  LogCapture log;
  Ship({8, 8, 0});
  GameObject* o = Spawn("Comet", world.CreateObject("Attacks"));
  auto* comet = o->GetComponent<Comet>();
  comet->size = 0;
  comet->endPos = {5, 0};
  Frames(2);
  EXPECT_TRUE(log.Contains("Comet Size 0 is not above 0; using 1"));
  EXPECT_EQ(comet->size, 1.0f);
  EXPECT_EQ(o->FindChild("Square")->transform().localScale().x, 1.0f);
}

TEST_F(ProjectileTest, ACometKilledWhileDrawingRetractsItsTrailHurtsNoOneAndGoesWithoutABlast) {
  Ship({8, 8, 0});
  Level({CometMove({-6, 0}, {20, 0}, /*onPlayer=*/false, 10)});
  Frames(20);
  Comet* comet = world.FindObjectOfType<Comet>();
  ASSERT_TRUE(comet && !comet->positionLocked());
  size_t drawn = comet->trail().size();
  comet->KillAttack(EnemyAttack::KilledFrom::Clear);
  ship->transform().SetPosition({-6, 0, 0});  // onto the dying comet
  Frames(4);
  EXPECT_EQ(hp->hp, 3) << "an ending comet hurts no one";
  EXPECT_LT(comet->trail().size(), drawn + 1) << "no vertex laid once killed";
  EXPECT_FALSE(comet->positionLocked());
  Frames(120);
  EXPECT_TRUE(Live<Comet>().empty());
  EXPECT_TRUE(Live<CometExplosion>().empty());
}

TEST(CurvedBallPath, TheCurveShareIsClampedAndNoStrengthIsAStraightLine) {
  struct Case {
    float percent, strength;
    Vector2 mid;
  };
  const Case cases[] = {{0.5f, 0, {0, 0}}, {1.7f, 3, {5, 3}}, {-2, -1, {-5, -1}}, {0.25f, 2, {-2.5f, 2}}};
  for (const Case& c : cases) {
    Vector2 mid = CurvedBall::MidPoint({-5, 0}, {5, 0}, c.percent, c.strength);
    EXPECT_NEAR(mid.x, c.mid.x, 1e-5f) << c.percent << " " << c.strength;
    EXPECT_NEAR(mid.y, c.mid.y, 1e-5f) << c.percent << " " << c.strength;
  }
  TweenPath straight({-5, 0, 0}, CurvedBall::GetPath({-5, 0}, {5, 0}, 0.3f, 0), PathType::CubicBezier, 20);
  for (float t : {0.1f, 0.4f, 0.8f}) EXPECT_NEAR(straight.PointAt(t).y, 0, 1e-4f) << t;
  EXPECT_NEAR(straight.PointAt(1).x, 5, 1e-4f);
}

TEST_F(ProjectileTest, TheCurvedBallDrawsItsPathThroughAPauseAndMovesOnlyAfterwards) {
  Ship({0, -12, 0});
  GameObject* holder = world.CreateObject("Attacks");
  GameObject* o = Spawn("CurvedBall", holder);
  auto* ball = o->GetComponent<CurvedBall>();
  ball->startPosition = {-5, 0};
  ball->endPosition = {5, 0};
  ball->curvePercent = 0.5f;
  ball->curveStrength = 3;
  ball->speed = 6;
  ball->acceleration = 0.5f;
  auto* line = o->FindChild("Line")->GetComponent<LineRenderer>();
  Time::SetTimeScale(0);
  Frames(16);  // 0.25 s of real time: about half the line
  EXPECT_GT(line->positionCount(), 10);
  EXPECT_LT(line->positionCount(), 41);
  EXPECT_FALSE(ball->pathDrawn());
  Frames(32);  // the drawing is over; paused, nothing moves
  EXPECT_EQ(line->positionCount(), 2 * CurvedBall::SAMPLES_PER_SEGMENT + 1);
  EXPECT_TRUE(ball->pathDrawn());
  EXPECT_EQ(XY(o->transform().position()), Vector2(-5, 0));
  EXPECT_EQ(ball->movementTimeScale(), 1.0f);
  Time::SetTimeScale(1);
  Frames(64);  // a second of travel, speeding up
  EXPECT_GT(ball->movementTimeScale(), 1.4f);
  Vector3 here = o->transform().position();
  EXPECT_GT(Vector3::Distance(here, {-5, 0, 0}), 2.0f);
  EXPECT_EQ(line->GetPosition(0), line->GetPosition(5)) << "the line behind the ball is eaten";
  Frames(200);
  EXPECT_TRUE(Live<CurvedBall>().empty()) << "shrunk away at the path's end";
}

TEST_F(ProjectileTest, BothCurvedBallsLoadFromALevelAndTheIdleOneShrinksAwayAfterItsDuration) {
  LogCapture log;
  Ship({0, -12, 0});
  Level({R"([{"Tick": 0, "Type": "CurvedBall", "StartX": 2, "StartY": 3, "EndX": 0, "EndY": 0, "CurvePercent": 0,
              "CurveStrength": 0, "Speed": 0, "Acceleration": 0, "IsIdle": true, "Duration": 1},
             {"Tick": 0, "Type": "CurvedBall", "StartX": -4, "StartY": 0, "EndX": 4, "EndY": 0, "CurvePercent": 0.5,
              "CurveStrength": 2, "Speed": 4, "Acceleration": 0}])"});
  Frames(4);
  ASSERT_EQ(Live<IdleCurvedBall>().size(), 1u);
  ASSERT_EQ(Live<CurvedBall>().size(), 1u);
  IdleCurvedBall* idle = Live<IdleCurvedBall>()[0];
  EXPECT_EQ(XY(idle->transform().position()), Vector2(2, 3));
  Frames(56);  // 0.9 s after it woke: still spinning
  EXPECT_EQ(Live<IdleCurvedBall>().size(), 1u);
  EXPECT_NE(idle->transform().eulerAngles().z, 0.0f);
  Frames(40);  // past its second, and the 0.4 s shrink
  EXPECT_TRUE(Live<IdleCurvedBall>().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(BouncyBallSize, FromTheMoveText) {
  using S = BouncyBall::BallSize;
  const std::pair<const char*, S> cases[] = {{"Big", S::Big},       {"big", S::Big},     {"Medium", S::Medium},
                                             {"medium", S::Medium}, {"Small", S::Small}, {"small", S::Small},
                                             {"", S::Big},          {"SMALL", S::Big},   {"tiny", S::Big}};
  for (const auto& [text, size] : cases) EXPECT_EQ(BouncyBall::SizeFromText(text), size) << text;
}

TEST_F(ProjectileTest, ASmallBouncyBallBurstsAtItsTargetWithoutDividing) {
  Random::Seed(7);
  Ship({0, -6, 0});
  Level({R"([{"Tick": 0, "Type": "BouncyBall", "TimeToMove": 1, "BallSize": "Small"}])"});
  Frames(2);
  BouncyBall* ball = world.FindObjectOfType<BouncyBall>();
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->ballSize, BouncyBall::BallSize::Small);
  Frames(30);  // grown; the line is teased out to where the ship was
  drift->velocity = {6, 0, 0};  // the ship leaves the ball's way
  size_t most = 0;
  int bursts = 0;
  for (int frame = 0; frame < 400 && !Live<BouncyBall>().empty(); ++frame) {
    world.Frame();
    most = std::max(most, Live<BouncyBall>().size());
    bursts += static_cast<int>(Live<BouncyBallExplosion>().size());
  }
  EXPECT_TRUE(Live<BouncyBall>().empty());
  EXPECT_EQ(most, 1u) << "a small ball has no babies";
  EXPECT_GT(bursts, 0);
  EXPECT_EQ(hp->hp, 3);
}

TEST_F(ProjectileTest, ABigBouncyBallThatHitsTheShipDividesAtOnce) {
  Random::Seed(11);
  Ship({0, -9, 0});
  Level({R"([{"Tick": 0, "Type": "BouncyBall", "TimeToMove": 1, "BallSize": "Whatever"}])"});
  Frames(2);
  BouncyBall* ball = world.FindObjectOfType<BouncyBall>();
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->ballSize, BouncyBall::BallSize::Big);
  for (int frame = 0; frame < 200 && ball->state() != BouncyBall::BouncyBallState::Shooting; ++frame) world.Frame();
  ASSERT_EQ(ball->state(), BouncyBall::BouncyBallState::Shooting);
  EXPECT_EQ(ball->targetPosition(), Vector2(0, -9));
  ship->transform().SetPosition({0, -3, 0});  // into its way, short of its target
  Ref<BouncyBall> big = ball;
  Vector2 lastSeen;
  for (int frame = 0; frame < 400 && hp->hp == 3 && big; ++frame) {
    lastSeen = XY(big->transform().position());
    world.Frame();
  }
  ASSERT_EQ(hp->hp, 2);
  EXPECT_FALSE(big) << "burst in the frame of the hit";
  EXPECT_GT(Vector2::Distance(lastSeen, {0, -9}), 2.0f) << "well before reaching its target";
  std::vector<BouncyBall*> babies = Live<BouncyBall>();
  ASSERT_EQ(babies.size(), 2u) << "both babies in the frame of the hit";
  for (BouncyBall* b : babies) {
    EXPECT_EQ(b->ballSize, BouncyBall::BallSize::Medium);
    EXPECT_LE(std::fabs(b->transform().position().x), BouncyBall::BABY_SCATTER);
    EXPECT_LE(std::fabs(b->transform().position().y), BouncyBall::BABY_SCATTER);
  }
}

TEST(ProjectileValuesFile, ABrokenValueIsNamedAndTheDefaultKept) {
  LogCapture log;
  TuningFile v = TuningFile::Parse(
      R"({"comet": {"rotationSpeed": "fast", "lockOnSpeed": 20, "timeToPoint": 0.1, "bodySize": 0.8,
                    "trailWidth": 0.1}})",
      "projectiles.json");
  ProjectileValues p = ProjectileValues::Read(v);
  EXPECT_EQ(p.cometLockOnSpeed, 20);
  EXPECT_EQ(p.cometRotationSpeed, ProjectileValues().cometRotationSpeed);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "projectiles.json: \"comet.rotationSpeed\" = \"fast\" is not a number from "
                                         "-3600 to 3600; keeping 240"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the entries left out keep their defaults quietly";
}

TEST(ProjectileValuesFile, TheGameFileReadsCleanly) {
  LogCapture log;
  TuningFile v = TuningFile::Load(Paths::Asset(ProjectileValues::FILE));
  ProjectileValues::Read(v);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace rr::test
