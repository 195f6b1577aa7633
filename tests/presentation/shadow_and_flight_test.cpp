// Drop shadows, the effect collector and the scripted flight at a fixed frame time of 1/16 s: a
// bullet shadow detached into the collector waits, then chases its bullet by a share of the gap,
// and vanishes over 0.45 s once the bullet is gone; without a collector the error is logged and
// nothing moves; the flight's two sequences end where they are written.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/MovementArenaKit.h"
#include "presentation/Col_Effects.h"
#include "presentation/DropShadow.h"
#include "presentation/MoveSequence.h"

namespace rr::test {
namespace {

class ShadowTest : public ::testing::Test {
 protected:
  ShadowTest() : world(FixedFrameOptions()) {}
  void Frames(int n) { RunFrames(world, n); }
  World world;
};

TEST_F(ShadowTest, BulletShadowWaitsChasesAndVanishes) {
  GameObject* effects = world.CreateObject("Effects");
  effects->AddComponent<Col_Effects>();
  GameObject* bullet = world.CreateObject("Bullet");
  auto* sprite = bullet->AddComponent<SpriteRenderer>();
  DropShadow* shadow = DropShadow::AddTo(*sprite, DropShadow::ShadowType::bullet);
  shadow->bulletDelay = 0.25f;  // four frames
  Ref<GameObject> shadowObj = &shadow->gameObject();
  Frames(1);
  EXPECT_EQ(shadowObj->parent(), effects) << "detached into the collector";
  const Vector3 offset = shadow->offset;
  bullet->transform().SetPosition({8, 0, 0});
  Frames(2);
  EXPECT_EQ(shadowObj->transform().position(), offset) << "it waits bulletDelay";
  Frames(1);  // the fourth frame: a quarter of the gap (4 per second × 1/16 s)
  EXPECT_FLOAT_EQ(shadowObj->transform().position().x, offset.x + (8 - 0) * 0.25f);

  world.Destroy(bullet);
  Frames(1);
  ASSERT_TRUE(shadowObj);
  EXPECT_TRUE(shadow->vanishing());
  Frames(8);  // 0.5 s: grown and faded
  EXPECT_FALSE(shadowObj);
}

TEST_F(ShadowTest, WithoutACollectorTheErrorIsLoggedAndNothingMoves) {
  GameObject* loose = world.CreateObject("Loose");
  GameObject* home = world.CreateObject("Home");
  loose->SetParent(home);
  LogCapture log;
  loose->AddComponent<Col_Add>();
  Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, Col_Effects::NO_INSTANCE));
  EXPECT_EQ(loose->parent(), home);
}

TEST_F(ShadowTest, ScriptedFlightEndsWhereItIsWritten) {
  GameObject* bg = world.CreateObject("Background");
  GameObject* flyer = world.CreateObject("Flyer");
  flyer->SetActive(false);
  auto* flight = flyer->AddComponent<MoveSequence>();
  flight->bgTransform = bg;
  flight->midPosition1 = {2, 3};
  flight->midPosition2 = {4, 5};
  flight->endPosition = {10, -2};
  flight->flightStartT = flight->flightMidT = flight->flightEndT = 0.5f;
  flyer->SetActive(true);
  Frames(9);  // 0.5 s: the first leg of the flight is done
  EXPECT_EQ(flyer->transform().position(), (Vector3{2, 3, 0}));
  Frames(16);  // 1.5 s in
  EXPECT_EQ(flyer->transform().position(), (Vector3{10, -2, 0}));
  Frames(16 * 8);  // 9.5 s in
  EXPECT_EQ(bg->transform().position(), MoveSequence::BG_LEG_3);
}

}  // namespace
}  // namespace rr::test
