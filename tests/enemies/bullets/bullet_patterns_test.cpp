// The bullet patterns played from a level: a bullet rain entering from each edge at its screen
// fractions and crossing, a cluster barrage's spread and a cluster bursting into its ring, a
// delayed shooter's volleys through its corners, and a shoot-off gathering around a moving
// ship. The scene has no camera: the screen is the fallback view of ±40 × ±22.5 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/bullets/BulletCluster.h"
#include "enemies/bullets/BulletRain.h"
#include "enemies/bullets/ClusterBarrage.h"
#include "enemies/bullets/ClusterBullet.h"
#include "enemies/bullets/DelayedShooter.h"
#include "enemies/bullets/RainingBullet.h"
#include "enemies/bullets/ShootOff.h"
#include "enemies/bullets/ShootOffShot.h"
#include "enemies/lines/LineFightKit.h"
#include "enemies/lines/LineShot.h"
#include "platform/base/Log.h"

namespace rr::test {
namespace {

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d > 359.99f ? 0.0f : d;
}

using BulletRainTest = LineFight;

struct Edge {
  const char* side;
  bool across;      // the row runs along x
  float fixed;      // the entry coordinate off the screen
  float heading;    // degrees
  Vector2 inward;   // the tease direction
};

TEST_F(BulletRainTest, EntersFromEachEdgeAtItsFractionsAimsAndCrosses) {
  const Edge edges[] = {
      {"top", true, 22.5f + 45 * 0.1f, 180, {0, -1}},
      {"bottom", true, -22.5f - 45 * 0.1f, 0, {0, 1}},
      {"left", false, -40 - 80 * 0.2f, 270, {1, 0}},
      {"right", false, 40 + 80 * 0.2f, 90, {-1, 0}},
  };
  std::string moves = "[";
  for (const Edge& e : edges)
    moves += std::string(moves.size() > 1 ? "," : "") + R"({"Tick": 0, "Type": "BulletRain", "Side": ")" + e.side +
             R"(", "BulletCount": 4, "TravelSpeed": 40, "StartPosition": 0.1, "EndPosition": 0.9, "Delay": 0.25})";
  Play(moves + "]");
  Frames(4);  // one rain a frame
  std::vector<BulletRain*> rains = world.FindObjectsOfType<BulletRain>();
  ASSERT_EQ(rains.size(), 4u);
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.side);
    BulletRain* rain = nullptr;
    for (BulletRain* r : rains)
      if (r->side == e.side) rain = r;
    ASSERT_NE(rain, nullptr);
    ASSERT_EQ(rain->_bullets.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      GameObject* shot = rain->_bullets[static_cast<size_t>(i)].get();
      Vector3 p = shot->transform().position();
      float u = 0.1f + 0.2f * static_cast<float>(i);  // 0.1, 0.3, 0.5, 0.7: the end is never used
      if (e.across) EXPECT_NEAR(p.x, -40 + 80 * u, 1e-3f);
      else EXPECT_NEAR(p.y, -22.5f + 45 * u, 1e-3f);
      EXPECT_NEAR(Wrap(shot->transform().eulerAngles().z), e.heading, 1e-3f);
      EXPECT_EQ(shot->parent(), loader->holder()) << "shots live under the attacks holder";
    }
    // The last shot has not begun its tease: still off the screen at its entry line.
    Vector3 last = rain->_bullets[3]->transform().position();
    EXPECT_NEAR(e.across ? last.y : last.x, e.fixed, 1e-3f);
  }
  // Teased in (4 × 0.25 s), lines drawn (1.5 s) and fired one by one; all cross and leave.
  Until(world.time().time + 1.0 + 0.1);
  for (BulletRain* r : rains) {
    GameObject* first = r->_bullets[0].get();
    Vector3 p = first->transform().position();
    float tease = r->side == std::string("top") || r->side == std::string("bottom") ? 2.0f : 3.0f;
    const Edge* e = nullptr;
    for (const Edge& x : edges)
      if (r->side == x.side) e = &x;
    EXPECT_NEAR(e->across ? p.y : p.x, e->fixed + (e->across ? e->inward.y : e->inward.x) * tease, 1e-3f) << r->side;
    EXPECT_FALSE(first->GetComponent<RainingBullet>()->releaseShot);
  }
  Until(world.time().time + 1.5);
  for (BulletRain* r : rains) EXPECT_TRUE(r->_bullets[0]->GetComponent<RainingBullet>()->releaseShot) << r->side;
  Until(world.time().time + 4.0);
  EXPECT_TRUE(world.FindObjectsOfType<BulletRain>().empty()) << "every shot left the screen";
  EXPECT_TRUE(world.FindObjectsOfType<RainingBullet>().empty());
}

TEST_F(BulletRainTest, AWrongSideStopsAfterTheFirstShotAndNoneStaysEmptyUntilKilled) {
  LogCapture log;
  Play(R"([{"Tick": 0, "Type": "BulletRain", "Side": "Top", "BulletCount": 3, "TravelSpeed": 10,
            "StartPosition": 0, "EndPosition": 1, "Delay": 0.1},
           {"Tick": 0, "Type": "BulletRain", "Side": "left", "BulletCount": 0, "TravelSpeed": 10,
            "StartPosition": 0, "EndPosition": 1, "Delay": 0.1}])");
  Frames(2);
  EXPECT_TRUE(log.Contains("Incorrect side in BulletRain"));
  EXPECT_EQ(world.FindObjectsOfType<RainingBullet>().size(), 1u);
  Until(world.time().time + 3);
  BulletRain* empty = nullptr;
  for (BulletRain* r : world.FindObjectsOfType<BulletRain>())
    if (r->side == "left") empty = r;
  ASSERT_NE(empty, nullptr) << "an empty rain waits";
  Ref<GameObject> emptyObj = &empty->gameObject();
  empty->KillAttack(EnemyAttack::KilledFrom::Clear);
  Frames(1);
  EXPECT_EQ(emptyObj->children().size(), 0u);
  Until(world.time().time + 1);
  EXPECT_FALSE(emptyObj) << "a killed rain is gone within a second";
}

using ClusterTest = LineFight;

TEST_F(ClusterTest, EightClustersSpreadOverTheTurnAndEachBurstsIntoItsRing) {
  Play(R"([{"Tick": 0, "Type": "ClusterBarrage", "AngleStartRange": 0, "AngleEndRange": 360, "ClusterCount": 8,
            "ClusterRotationSpeed": 90, "ClusterMoveSpeed": 4, "ClusterTimeToExplode": 1, "ClusterBulletCount": 6,
            "BulletPostExplosionSpeed": 8}])");
  Frames(1);
  ClusterBarrage* barrage = Live<ClusterBarrage>();
  ASSERT_NE(barrage, nullptr);
  ASSERT_EQ(barrage->_clusters.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    BulletCluster* c = barrage->_clusters[i].get();
    Vector2 dir = Vector2::up().Rotated(45.0f * static_cast<float>(i));  // the last at 315
    EXPECT_NEAR(c->moveDirection.x, dir.x, 1e-4f);
    EXPECT_NEAR(c->moveDirection.y, dir.y, 1e-4f);
    EXPECT_FLOAT_EQ(c->moveSpeed, 4.0f) << "no randomiser: every cluster at ClusterMoveSpeed";
  }
  BulletCluster* c = barrage->_clusters[2].get();  // heading 90: along −x
  Frames(1);
  std::vector<ClusterBullet*> ring = c->gameObject().GetComponentsInChildren<ClusterBullet>();
  ASSERT_EQ(ring.size(), 6u);
  Vector3 centre = c->transform().position();
  for (ClusterBullet* b : ring)
    EXPECT_NEAR(Vector3::Distance(b->transform().position(), centre), BulletCluster::kRingRadius, 1e-4f);
  Until(world.time().time + 0.9);
  EXPECT_LT(c->transform().position().x, -3.0f) << "the cluster flew out with its ring";
  for (ClusterBullet* b : ring) EXPECT_FALSE(b->_shot);
  // Burst: the bullets leave one frame apart (no delay authored: each still waits 0 s).
  std::vector<int> firedAt(ring.size(), -1);
  for (int f = 0; f < 60 && std::count(firedAt.begin(), firedAt.end(), -1) > 0; ++f) {
    Frames(1);
    for (size_t i = 0; i < ring.size(); ++i)
      if (firedAt[i] < 0 && ring[i]->_shot) firedAt[i] = f;
  }
  for (size_t i = 1; i < ring.size(); ++i) EXPECT_EQ(firedAt[i], firedAt[i - 1] + 1) << i;
  // Every bullet fired, under the holder, flying outward.
  Vector3 burstAt = c->transform().position();
  for (ClusterBullet* b : ring) {
    EXPECT_TRUE(b->_shot);
    EXPECT_EQ(b->gameObject().parent(), loader->holder());
    EXPECT_FLOAT_EQ(b->_speed, 8.0f);
  }
  std::vector<float> before;
  for (ClusterBullet* b : ring) before.push_back(Vector3::Distance(b->transform().position(), burstAt));
  Frames(16);  // a quarter of a second at 8 units a second
  for (size_t i = 0; i < ring.size(); ++i)
    EXPECT_NEAR(Vector3::Distance(ring[i]->transform().position(), burstAt) - before[i], 2.0f, 0.1f);
  Until(world.time().time + 8);
  EXPECT_EQ(Live<ClusterBarrage>(), nullptr) << "gone once its clusters and bullets are";
  EXPECT_TRUE(world.FindObjectsOfType<ClusterBullet>().empty());
}

using DelayedShooterTest = LineFight;

TEST_F(DelayedShooterTest, ThreePulsesFireAShotThroughEveryCornerThenItRests) {
  LogCapture log;
  Play(R"([{"Tick": 0, "Type": "DelayedShooter", "NumSides": 5, "SpawnPointAngle": 90, "Indent": 0.5,
            "BlinkTime": 0.4, "MissileSpeed": 12, "SelfMovementSpeed": 20, "IndentSpeed": 0, "AxisRotation": 0,
            "Cycle": 3}])");
  Frames(1);
  DelayedShooter* d = Live<DelayedShooter>();
  ASSERT_NE(d, nullptr);
  ExpectNear(d->transform().position(), boss->GetPositionAngle(90 + 20 * kFrame, 0.5f), 1e-3f);
  EXPECT_TRUE(d->pentagonGO->activeSelf());
  EXPECT_FALSE(d->triangleGO->activeSelf());
  // A pulse: 0.3 s in, 0.2 s out (the volley), 0.1 s settle, 0.4 s rest.
  Until(world.time().time + 0.55);
  ASSERT_EQ(d->volleys(), 1);
  std::vector<LineShot*> shots = world.FindObjectsOfType<LineShot>();
  ASSERT_EQ(shots.size(), 5u);
  Vector3 centre = d->transform().position();
  for (LineShot* s : shots) {
    EXPECT_EQ(s->gameObject().parent(), nullptr) << "the shots live at the top of the scene";
    EXPECT_TRUE(s->releaseShot);
    Vector2 out = (Vector2(s->transform().position()) - Vector2(centre)).normalized();
    Vector3 up = s->transform().up();
    EXPECT_GT(out.x * up.x + out.y * up.y, 0.99f) << "each shot points out through its corner";
  }
  Until(world.time().time + 2.0);
  EXPECT_EQ(d->volleys(), 3);
  EXPECT_FALSE(log.Contains("COMPLETED"));
  Until(world.time().time + 0.5);  // the third pulse's settle and rest: 3 s in all
  EXPECT_TRUE(log.Contains("COMPLETED"));
  EXPECT_FALSE(d->gameObject().GetComponent<Collider2D>()->enabled()) << "resting with its collider off";
  EXPECT_NE(Live<DelayedShooter>(), nullptr) << "it stays";
}

TEST_F(DelayedShooterTest, HurtsOnlyWhileGrowingAndVanishesOnItsHit) {
  Play(R"([{"Tick": 0, "Type": "DelayedShooter", "NumSides": 3, "SpawnPointAngle": 0, "Indent": 0.6, "BlinkTime": 0.5,
            "MissileSpeed": 12, "SelfMovementSpeed": 30, "IndentSpeed": 0, "AxisRotation": 90, "Cycle": 3}])");
  Frames(1);
  DelayedShooter* d = Live<DelayedShooter>();
  ASSERT_NE(d, nullptr);
  double woke = world.time().time - kFrame;
  auto ride = [&](double until) {  // the ship sits on the shooter as it rides the outline
    while (world.time().time + kFrame <= until + 1e-9) {
      ship->transform().SetPosition(d->transform().position());
      world.Frame();
    }
  };
  ride(woke + 0.28);
  EXPECT_EQ(hp->hp, hp->maxHp) << "shrinking: harmless";
  ride(woke + 0.4);
  EXPECT_EQ(hp->hp, hp->maxHp - 1) << "growing: the hit lands";
  Until(world.time().time + 0.3);
  EXPECT_EQ(Live<DelayedShooter>(), nullptr) << "shrunk away after its hit";
  EXPECT_TRUE(world.FindObjectsOfType<LineShot>().empty()) << "it never reached its volley";
}

TEST_F(DelayedShooterTest, AnyOtherSideCountStaysIdle) {
  LogCapture log;
  Play(R"([{"Tick": 0, "Type": "DelayedShooter", "NumSides": 4, "SpawnPointAngle": 0, "Indent": 1, "BlinkTime": 0.1,
            "MissileSpeed": 12, "SelfMovementSpeed": 20, "IndentSpeed": 0, "AxisRotation": 0, "Cycle": 3}])");
  Frames(1);
  DelayedShooter* d = Live<DelayedShooter>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(log.Contains("Number of sides was incorrect"));
  Vector3 at = d->transform().position();
  Until(world.time().time + 2);
  EXPECT_EQ(d->volleys(), 0);
  ExpectNear(d->transform().position(), at);
}

using ShootOffTest = LineFight;

TEST_F(ShootOffTest, GathersAroundAMovingShipBlinksAndFiresEachShotInTurn) {
  ship->transform().SetPosition({2, 3, 0});
  Play(R"([{"Tick": 0, "Type": "ShootOff", "StartingRotation": 0, "AddedRotation": 90, "Speed": 15, "BlinkTime": 0.3,
            "BlinksToShoot": 2}])");
  Frames(1);
  ShootOff* s = Live<ShootOff>();
  ASSERT_NE(s, nullptr);
  double woke = world.time().time - kFrame;
  EXPECT_EQ(s->gameObject().parent(), ship);
  std::vector<ShootOffShot*> shots;
  for (GameObject* c : s->gameObject().children()) shots.push_back(c->GetComponent<ShootOffShot>());
  ASSERT_EQ(shots.size(), 4u);
  // The ship keeps moving; the shots stay around it, spreading to three times their distance.
  Vector3 v{4, -2, 0};  // units a second
  auto step = [&](double until) {
    while (world.time().time + kFrame <= until + 1e-9) {
      ship->transform().Translate(v * kFrame);
      world.Frame();
    }
  };
  step(woke + 0.45);
  for (ShootOffShot* shot : shots) {
    float r = Vector3::Distance(shot->transform().position(), ship->transform().position());
    EXPECT_GT(r, 1.2f + 0.5f);
    EXPECT_LT(r, 3.6f);
    EXPECT_FALSE(shot->releaseShot);
  }
  // Shot k fires after its stagger of 0.1 × k plus three blinks of 0.3 s (and the frame or two
  // its routine takes to see the blink end).
  for (size_t k = 0; k < 4; ++k) {
    step(woke + 0.9 + 0.1 * static_cast<double>(k) - 0.03);
    EXPECT_FALSE(shots[k]->releaseShot) << k;
    float r = Vector3::Distance(shots[k]->transform().position(), ship->transform().position());
    EXPECT_NEAR(r, 3.6f, 0.05f) << k << ": spread out, still riding the ship";
    step(woke + 0.9 + 0.1 * static_cast<double>(k) + 0.05);
    EXPECT_TRUE(shots[k]->releaseShot) << k;
    EXPECT_EQ(shots[k]->gameObject().parent(), nullptr);
  }
  // Released shots fly straight on, no longer following the ship.
  Vector3 a = shots[0]->transform().position();
  step(world.time().time + 0.25);
  EXPECT_NEAR(Vector3::Distance(shots[0]->transform().position(), a), 15 * 0.25f, 0.15f);
  step(world.time().time + 0.1);
  EXPECT_NE(Live<ShootOff>(), nullptr) << "its shots still fly: a kill must reach them";
  step(world.time().time + 3);
  EXPECT_EQ(world.FindObjectOfType<ShootOffShot>(), nullptr);
  EXPECT_EQ(Live<ShootOff>(), nullptr) << "its shots have left the screen: gone";
}

}  // namespace
}  // namespace rr::test
