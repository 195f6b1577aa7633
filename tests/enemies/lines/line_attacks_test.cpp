// The line attacks played from a level: the spinner's angles (0 up, positive counter-clockwise,
// the tease the same way as the turn) and its half beam at the boss's length, a doom line that
// traps the ship and then sweeps away at full speed, a quick line's rebounds, and a fan of
// shooty lines from the boss and from an object tagged "Orbiter"; a broken tunable value.
#include <gtest/gtest.h>

#include "enemies/lines/DoomLine.h"
#include "enemies/lines/LineShot.h"
#include "enemies/lines/LineFightKit.h"
#include "enemies/lines/QuickLine.h"
#include "enemies/lines/ShootyCarrier.h"
#include "enemies/lines/ShootyLines.h"
#include "enemies/lines/Spinner.h"
#include "enemies/lines/AttackScene.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/BoxCollider2D.h"

namespace rr::test {
namespace {

float Z(const GameObject& o) { return o.transform().eulerAngles().z; }

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

using SpinnerTest = LineFight;

TEST_F(SpinnerTest, TurnsCounterClockwiseFromUpAndTeasesTheSameWay) {
  Play(R"([{"Tick": 0, "Type": "Spinner", "StartAngle": 90, "EndAngle": 180, "Time": 1, "IsLinear": true}])");
  Frames(1);
  Spinner* s = Live<Spinner>();
  ASSERT_NE(s, nullptr);
  double woke = world.time().time - kFrame;  // its first frame
  GameObject& o = s->gameObject();
  // 90 degrees: up turned a quarter counter-clockwise points along −x.
  Vector3 up = o.transform().up();
  EXPECT_NEAR(up.x, -1.0f, 0.02f);
  EXPECT_NEAR(up.y, 0.0f, 0.05f);
  EXPECT_NEAR(s->transform().localScale().y, 2.8f, 1e-5f) << "((12 - 6) / 6 + 1) * 1.4";
  auto* box = o.GetComponent<BoxCollider2D>();
  Until(woke + 0.5);
  EXPECT_NEAR(Wrap(Z(o)), 95.0f, 0.2f) << "half the tease of +10, the same way as the turn";
  EXPECT_FALSE(box->enabled());
  Until(woke + 1.0 + 0.12 + 2 * kFrame);
  EXPECT_TRUE(box->enabled()) << "on once the main turn has run the collider delay";
  Until(woke + 1.5);
  EXPECT_NEAR(Wrap(Z(o)), 185.0f, 170.0f * kFrame + 0.1f) << "100 + half of the remaining 170 (within a frame)";
  Until(woke + 2.0 + kFrame);
  EXPECT_NEAR(Wrap(Z(o)), 270.0f, 0.01f) << "90 + 180";
  EXPECT_FALSE(box->enabled());
  Until(woke + 2.25 + 3 * kFrame);
  EXPECT_EQ(Live<Spinner>(), nullptr) << "faded and gone";
}

TEST_F(SpinnerTest, ANegativeTurnTeasesClockwise) {
  Play(R"([{"Tick": 0, "Type": "Spinner", "StartAngle": 0, "EndAngle": -90, "Time": 1, "IsLinear": true}])");
  Frames(1);
  Spinner* s = Live<Spinner>();
  ASSERT_NE(s, nullptr);
  double woke = world.time().time - kFrame;
  Until(woke + 1.0 + kFrame);
  EXPECT_NEAR(Wrap(Z(s->gameObject())), 350.0f, 0.2f);
  Until(woke + 2.0 + kFrame);
  EXPECT_NEAR(Wrap(Z(s->gameObject())), 270.0f, 0.01f);
}

TEST_F(SpinnerTest, AHalfBeamShowsOnlyItsHalfAndHitsOnlyOnThatSide) {
  Play(R"([{"Tick": 0, "Type": "Spinner", "StartAngle": 0, "EndAngle": 20, "Time": 4, "IsHalf": true,
            "CustomLength": 2, "IsLinear": true}])");
  Frames(1);
  Spinner* s = Live<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->full->activeSelf());
  EXPECT_TRUE(s->half->activeSelf());
  auto* box = s->gameObject().GetComponent<BoxCollider2D>();
  EXPECT_FLOAT_EQ(box->offset().y, 2.5f);
  EXPECT_FLOAT_EQ(box->size().y, 4.6f);
  EXPECT_FLOAT_EQ(s->transform().localScale().y, 2.0f) << "the custom length";
  // Below the boss, on the side the half beam does not cover: never hit.
  ship->transform().SetPosition({0, -4, 0});
  Until(world.time().time + 2.0);
  EXPECT_EQ(hp->hp, hp->maxHp);
  // Along it, inside the half beam (2.5 ± 2.3 units, times the length of 2): hit.
  ship->transform().SetPosition(s->transform().up() * 5.0f);
  Frames(2);
  EXPECT_EQ(hp->hp, hp->maxHp - 1);
}

using DoomLineTest = LineFight;

TEST_F(DoomLineTest, TrapsTheShipDuringItsWarningThenSweepsAwayAtFullSpeed) {
  movement->angle = 40;
  Play(R"([{"Tick": 0, "Type": "DoomLine", "Speed": 30, "ActiveTime": 1, "StartAngle": 200, "TrapPlayer": true}])");
  Frames(1);
  DoomLine* d = Live<DoomLine>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->speed, -30.0f);
  auto expectAt = [&](float angle) {
    Vector3 q = boss->GetPositionAngle(angle, 1) / 2.5f;
    ExpectNear(d->transform().position(), q, 1e-3f);
    Vector3 up = d->transform().up();
    Vector2 toBoss = (Vector2(boss->transform().position()) - Vector2(q)).normalized();
    EXPECT_NEAR(up.x, toBoss.x, 1e-3f);
    EXPECT_NEAR(up.y, toBoss.y, 1e-3f);
  };
  expectAt(40);
  // The ship runs along the outline: the warning line follows it, harmless.
  for (float a : {50.0f, 60.0f, 70.0f}) {
    movement->angle = a;
    Frames(8);
    expectAt(a);
    EXPECT_FALSE(d->gameObject().GetComponent<BoxCollider2D>()->enabled());
  }
  while (!d->_started) Frames(1);
  float from = d->_currentAngle;
  EXPECT_FLOAT_EQ(from, 70.0f);
  movement->angle = 120;  // no longer followed
  Frames(32);             // half a second at −30 a second
  EXPECT_NEAR(d->_currentAngle, from - 15.0f, 0.6f);
  EXPECT_TRUE(d->gameObject().GetComponent<BoxCollider2D>()->enabled());
  Until(world.time().time + 1.0);
  EXPECT_TRUE(d->_ended);
  Until(world.time().time + 0.6);
  EXPECT_EQ(Live<DoomLine>(), nullptr) << "narrowed away and gone";
}

using QuickLineTest = LineFight;

bool OnOutline(Vector3 p) { return std::fabs(std::max(std::fabs(p.x), std::fabs(p.y)) - kHalfSide) < 0.02f; }

TEST_F(QuickLineTest, TwoReboundsMakeThreeSegmentsOffTheEdgeDrawnThenRaced) {
  ship->transform().SetPosition({3, 8, 0});
  Play(R"([{"Tick": 0, "Type": "QuickLine", "Rebounds": 2, "TimeToComplete": 3}])");
  Frames(1);
  QuickLine* q = Live<QuickLine>();
  ASSERT_NE(q, nullptr);
  double woke = world.time().time - kFrame;
  ASSERT_EQ(q->_pointsCount, 4);
  ASSERT_EQ(q->_linePoints.size(), 4u);
  EXPECT_EQ(q->_lineRenderers.size(), 3u);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(OnOutline(q->_linePoints[i])) << "point " << i;
  // The first cast aims at the ship.
  Vector2 aim = (Vector2(q->_linePoints[1]) - Vector2(q->_linePoints[0])).normalized();
  Vector2 toShip = (Vector2(3, 8) - Vector2(q->_linePoints[0])).normalized();
  EXPECT_GT(Vector2::Dot(aim, toShip), 0.999f);
  // Drawing: 3 s plus three waits of 0.3 s; the ball has not left point 0.
  Until(woke + 3.0 + 0.9 - 0.05);
  ExpectNear(q->_spriteGO->transform().position(), q->_linePoints[0], 1e-4f);
  // Racing: another 3 s plus the waits (and a frame); the ball ends on the last point.
  Until(woke + 7.8 - 0.05);
  ASSERT_NE(Live<QuickLine>(), nullptr);
  ExpectNear(q->_spriteGO->transform().position(), q->_linePoints[3], 1e-4f);
  // Then the ball fades for 1 s (the routines' frame steps add a few frames) and it is gone.
  Until(woke + 8.8);
  EXPECT_NE(Live<QuickLine>(), nullptr);
  Until(woke + 9.0);
  EXPECT_EQ(Live<QuickLine>(), nullptr) << "faded out after the race";
}

using ShootyLinesTest = LineFight;

TEST_F(ShootyLinesTest, AFanComesOutOfTheBossAndIsFiredOutwardInOrder) {
  Play(R"([{"Tick": 0, "Type": "ShootyLines", "LineCount": 3, "AngleRangeStart": -45, "AngleRangeEnd": 45,
            "LineTravelSpeed": 20, "Delay": 0.25}])");
  Frames(1);
  ShootyLines* s = Live<ShootyLines>();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->_lines.size(), 3u);
  std::vector<GameObject*> shots;
  for (auto& l : s->_lines) shots.push_back(l.get());
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Wrap(Z(*shots[i])), Wrap(-45.0f + 45.0f * i), 1e-3f);
  // Out after 3 × 0.25 s, then fired one every 0.25 s.
  Until(world.time().time + 0.75 + 0.1);
  EXPECT_TRUE(shots[0]->GetComponent<LineShot>()->releaseShot);
  EXPECT_FALSE(shots[1]->GetComponent<LineShot>()->releaseShot);
  Until(world.time().time + 0.5);
  for (GameObject* shot : shots) EXPECT_TRUE(shot->GetComponent<LineShot>()->releaseShot);
  // Each flies away from the boss along its own angle: −45 points up and to the right.
  Frames(4);
  Vector3 p = shots[0]->transform().position();
  EXPECT_GT(p.x, 0.5f);
  EXPECT_NEAR(p.x, p.y, 1e-3f);
  Until(world.time().time + 4.0);
  EXPECT_EQ(Live<ShootyLines>(), nullptr) << "every shot left the screen";
}

struct CarrierStandIn : Component, ShootyCarrier {
  int stops = 0;
  void ShootingJuiceStop() override { ++stops; }
};

TEST_F(ShootyLinesTest, FromAnOrbiterTheFanUsesItsRadiusAndLeavesItWhenFired) {
  GameObject* root = world.CreateObject("OrbiterRoot");
  auto* carrier = root->AddComponent<CarrierStandIn>();
  GameObject* orbiter = world.CreateObject("Orbiter", root);
  orbiter->SetTag("Orbiter");
  orbiter->transform().SetPosition({5, 0, 0});
  orbiter->AddComponent<CircleCollider2D>()->SetRadius(0.8f);
  GameObject* holder = world.CreateObject("Attacks");
  holder->SetTag("AttacksHolder");
  GameObject* fan = Instantiate(*Templates::Find("ShootyLines"), orbiter);
  fan->SetActive(false);
  auto* s = fan->GetComponent<ShootyLines>();
  s->shotCount = 1;
  s->startRange = s->endRange = 90;
  s->travelSpeed = 10;
  s->delay = 0.5f;
  s->isChildOfOrbiter = true;
  fan->SetActive(true);
  Frames(1);
  ASSERT_EQ(s->_lines.size(), 1u);
  GameObject* shot = s->_lines[0].get();
  EXPECT_TRUE(s->isOrbiter);
  EXPECT_FLOAT_EQ(s->_innerBossRadius, 0.8f);
  Until(world.time().time + 0.45);
  // 90: out along −x, one radius, then at once (no later shooters to wait for) the tease of 1.5 more.
  ExpectNear(shot->transform().position(), {5 - 0.8f * 2.5f, 0}, 1e-3f);
  Until(world.time().time + 0.2);
  EXPECT_EQ(carrier->stops, 1);
  EXPECT_EQ(shot->parent(), holder) << "fired shots leave the orbiter";
  EXPECT_TRUE(shot->GetComponent<LineShot>()->releaseShot);
}

TEST_F(ShootyLinesTest, AKillWhileComingOutPullsEveryUnfiredShooterBack) {
  Play(R"([{"Tick": 0, "Type": "ShootyLines", "LineCount": 4, "AngleRangeStart": 0, "AngleRangeEnd": 90,
            "LineTravelSpeed": 20, "Delay": 0.5}])");
  Frames(1);
  ShootyLines* s = Live<ShootyLines>();
  ASSERT_NE(s, nullptr);
  Ref<GameObject> fan = &s->gameObject();
  Until(world.time().time + 0.6);
  s->KillAttack(EnemyAttack::KilledFrom::Clear);
  Frames(1);  // the last shooter goes back first, one every 0.025 s
  EXPECT_EQ(fan->children().size(), 4u);
  EXPECT_LT(s->_lines[3]->transform().localPosition().magnitude(), s->_lines[0]->transform().localPosition().magnitude());
  Until(world.time().time + 4 * 0.025 + 0.05);
  EXPECT_TRUE(world.FindObjectsOfType<LineShot>().empty());
  Frames(2);
  EXPECT_FALSE(fan) << "nothing was released: the emptied fan is gone";
}

}  // namespace
}  // namespace rr::test

namespace rr::test {
namespace {

TEST(AttackTunables, ABrokenValueIsAWarningNamingFileAndValueAndTheDefaultStays) {
  std::string assets = Paths::AssetsDir();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rimrider_tunables_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "enemies");
  std::ofstream(dir / "enemies" / "tunables_test.json")
      << R"({"Spinner": {"teaseRotationAngle": "ten", "fadeTime": 99, "flashTime": 0.5}})";
  Paths::SetAssetsDir(dir.string());
  LogCapture log;
  const std::string file = "enemies/tunables_test.json";
  EXPECT_FLOAT_EQ(AttackScene::Tunable(file, "Spinner", "teaseRotationAngle", 10, -360, 360), 10);
  EXPECT_FLOAT_EQ(AttackScene::Tunable(file, "Spinner", "fadeTime", 0.25f, 0.01f, 10), 0.25f);
  EXPECT_FLOAT_EQ(AttackScene::Tunable(file, "Spinner", "flashTime", 1, 0.01f, 10), 0.5f);
  EXPECT_FLOAT_EQ(AttackScene::Tunable(file, "DoomLine", "flashTime", 1, 0.01f, 10), 1) << "no entry: quietly the default";
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("enemies/tunables_test.json: \"Spinner.teaseRotationAngle\" = \"ten\" is not a number"));
  EXPECT_TRUE(log.Contains("tunables_test.json: \"Spinner.fadeTime\" = 99 is not a number from 0.01 to 10; keeping 0.25"));
  Paths::SetAssetsDir(assets);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rr::test
