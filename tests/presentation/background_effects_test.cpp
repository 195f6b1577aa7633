// The fight's background at a fixed frame time of 1/16 s: the speed lines' mapping of the ship's
// normalized speed (layer one's speed, layer two's streak rate, the dashing colour, a bad layer),
// the noise tiles' pace and setting, and the background ships: their thirds by size and the
// bigger ones' paths that never cross the boss.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/MovementArenaKit.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"
#include "presentation/BackgroundShip.h"
#include "presentation/BackgroundShipVFXer.h"
#include "presentation/EffectRandom.h"
#include "presentation/MotionComfort.h"
#include "presentation/VFX_BackgroundNoise.h"
#include "presentation/VFX_StarField.h"

namespace rr::test {
namespace {

class BackgroundTest : public ::testing::Test {
 protected:
  BackgroundTest() : world(FixedFrameOptions()) {
    EffectRandom::Seed(11);
    world.Register<EffectRandom::Shown>(&shown);
    world.CreateObject("Camera")->AddComponent<Camera>();
    // A ship whose speed the test sets: its movements with a Classic movement.
    GameObject* ship = world.CreateObject("Player");
    ship->SetTag("Player");
    ship->SetActive(false);
    movements = ship->AddComponent<PlayerMovements>();
    movements->loadFromSave = false;
    ship->SetActive(true);
  }
  void Frames(int n) { RunFrames(world, n); }
  void SetSpeed(float ns) {
    if (PlayerMovement* m = movements->movement()) m->normalizedSpeed = ns;
  }
  World world;
  EffectRandom::Shown shown;
  PlayerMovements* movements = nullptr;
};

TEST_F(BackgroundTest, SpeedLinesFollowTheShipsSpeed) {
  auto* one = world.CreateObject("One")->AddComponent<VFX_StarField>();
  auto* two = world.CreateObject("Two")->AddComponent<VFX_StarField>();
  two->layer = VFX_StarField::Layer::LayerTwo;
  Frames(1);
  struct Case {
    float ns;
    float speed;  // layer one
    int streaks;  // layer two, in 1 s
  };
  for (const Case& c : {Case{0, 5, 0}, Case{0.5f, 7.5f, 0}, Case{0.84f, 9.2f, 0}, Case{0.85f, 9.25f, 16}, Case{1, 10, 16}}) {
    SetSpeed(c.ns);
    const int before = two->emitted();
    Frames(16);
    EXPECT_FLOAT_EQ(one->simulationSpeed(), c.speed) << c.ns;
    EXPECT_EQ(two->emitted() - before, c.streaks) << c.ns;
  }
  EXPECT_EQ(one->lineCount(), static_cast<size_t>(VFX_StarField::LAYER_ONE_LINES));
  EXPECT_EQ(one->currentColor(), one->defaultColor) << "a Classic ship never dashes";

  // Not shown: the field keeps its speed but spawns nothing.
  shown.on = false;
  const int before = two->emitted();
  Frames(16);
  EXPECT_EQ(two->emitted(), before);

  auto* bad = world.CreateObject("Bad")->AddComponent<VFX_StarField>();
  bad->layer = static_cast<VFX_StarField::Layer>(2);
  EXPECT_THROW(bad->OnStart(), std::out_of_range);
}

TEST_F(BackgroundTest, NoiseTilesRunTwiceAsFastAtFullSpeedAndHonourTheSetting) {
  auto* noise = world.CreateObject("Noise")->AddComponent<VFX_BackgroundNoise>();
  Frames(2);
  EXPECT_GT(noise->tileCount(), 0u);
  EXPECT_LE(noise->tileCount(), 2u * 16 * 9);
  SetSpeed(0);
  Frames(1);
  const float slowAnim = noise->tileAnimationSpeed, slowMove = noise->tileMovementSpeed;
  EXPECT_FLOAT_EQ(slowAnim, 0.18f);
  EXPECT_FLOAT_EQ(slowMove, 2.4f);
  SetSpeed(1);
  Frames(1);
  EXPECT_FLOAT_EQ(noise->tileAnimationSpeed, slowAnim / 2);
  EXPECT_FLOAT_EQ(noise->tileMovementSpeed, slowMove / 2);

  // The same field from the same seed: the clusters follow the Perlin field, not the clock.
  EXPECT_EQ(VFX_BackgroundNoise::Perlin(0.3f, 0.7f), VFX_BackgroundNoise::Perlin(0.3f, 0.7f));
  for (float x = 0; x < 2.5f; x += 0.1f) {
    const float p = VFX_BackgroundNoise::Perlin(x, x * 0.7f);
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1);
  }
}

TEST_F(BackgroundTest, ReducedMotionKeepsTheBackgroundAtItsBasePace) {
  auto* one = world.CreateObject("One")->AddComponent<VFX_StarField>();
  auto* two = world.CreateObject("Two")->AddComponent<VFX_StarField>();
  two->layer = VFX_StarField::Layer::LayerTwo;
  auto* noise = world.CreateObject("Noise")->AddComponent<VFX_BackgroundNoise>();
  world.Service<MotionComfort>().SetReduceMotion(true);
  Frames(1);
  SetSpeed(1);
  int before = two->emitted();
  Frames(16);
  EXPECT_FLOAT_EQ(one->simulationSpeed(), 5) << "full speed-up, yet the lines keep their base pace";
  EXPECT_EQ(two->emitted(), before) << "no streaks";
  EXPECT_FLOAT_EQ(noise->tileAnimationSpeed, 0.18f * VFX_BackgroundNoise::CALM_FLICKER);
  EXPECT_FLOAT_EQ(noise->tileMovementSpeed, 2.4f);

  world.Service<MotionComfort>().SetReduceMotion(false);  // the option turned off mid-fight
  before = two->emitted();
  Frames(16);
  EXPECT_FLOAT_EQ(one->simulationSpeed(), 10);
  EXPECT_EQ(two->emitted() - before, 16);
  EXPECT_FLOAT_EQ(noise->tileAnimationSpeed, 0.09f);
}

TEST_F(BackgroundTest, NoiseSettingOffCreatesNoTileUntilItIsOn) {
  auto* noise = world.CreateObject("Noise")->AddComponent<VFX_BackgroundNoise>();
  noise->ShowBackgroundNoise(false);  // the setting, off before the first frame
  Frames(30);
  EXPECT_EQ(noise->tileCount(), 0u);
  noise->ShowBackgroundNoise(true);  // the menu's toggle
  EXPECT_GT(noise->tileCount(), 0u);

  Ref<VFX_BackgroundNoise> second = world.CreateObject("Noise 2")->AddComponent<VFX_BackgroundNoise>();
  Frames(1);
  EXPECT_FALSE(second) << "one noise per scene: the second gives way";
}

TEST_F(BackgroundTest, BigShipsNeverCrossTheBossSmallOnesMay) {
  constexpr float kBossRadius = 6;  // world units, in a view of 80 × 45
  GameObject* boss = world.CreateObject("Boss");
  boss->SetLayer(12);
  boss->AddComponent<CircleCollider2D>()->SetRadius(kBossRadius);
  auto* vfx = world.CreateObject("Ships")->AddComponent<BackgroundShipVFXer>();
  vfx->obstacles = 1u << 12;
  vfx->rotationAllowance = 30;
  vfx->spawnEveryMin = vfx->spawnEveryMax = 1000;  // the test spawns
  Frames(2);
  int crossing[3] = {0, 0, 0};
  int count[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    GameObject* s = vfx->SpawnShip();
    ASSERT_NE(s, nullptr);
    const auto* ship = s->GetComponent<BackgroundShip>();
    const Vector3 p = s->transform().position();
    // Distance from the boss's centre to the ship's line, ahead of the entry.
    const float along = -(p.x * ship->heading.x + p.y * ship->heading.y);
    const float miss = std::fabs(p.x * ship->heading.y - p.y * ship->heading.x);
    const int type = static_cast<int>(vfx->TypeOf(s->transform().localScale().x));
    ++count[type];
    if (along > 0 && miss < kBossRadius) ++crossing[type];
    EXPECT_FLOAT_EQ(ship->alpha, BackgroundShipVFXer::AlphaOf(vfx->_shipType));
    world.Destroy(s);
  }
  EXPECT_GT(crossing[0], 0) << "small ships fly where they like";
  EXPECT_EQ(crossing[1], 0);
  EXPECT_EQ(crossing[2], 0);
  for (int n : count) EXPECT_GT(n, 50);
}

}  // namespace
}  // namespace rr::test
