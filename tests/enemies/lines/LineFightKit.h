// Test helpers for the line attacks and the bullet patterns: a small fight scene with the real
// move classes registered (a boss of size 12 whose outline is a square of half side 8.485, a
// ship with health, the flow stand-in and the HUD), a level written by the test and played by
// the loader and the timeline at a fixed frame time of 1/64 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "enemies/HealthTestKit.h"
#include "fight/ArenaTestKit.h"
#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"

namespace rr::test {

inline constexpr float kFrame = 1.0f / 64.0f;  // seconds

/// A movement with no ability; the tests set its perimeter angle and position themselves.
struct ScriptedMovement : PlayerMovement {
  void Ability(bool, bool, bool) override {}
};

class LineFight : public ::testing::Test {
 protected:
  LineFight() : world(FixedFrames(kFrame)) {}
  void SetUp() override {
    Random::Seed(7);
    RegisterGameMoves();
    scene = std::make_unique<HealthScene>(world);
    world.CreateObject("FightState")->AddComponent<TestFightState>();
    world.CreateObject("FirstTime")->AddComponent<TestFirstTime>();
    generator = MakeBoss(world, [](BossPathGenerator& g) {
      g.numVertex = 4;
      g.size = 12;
      g.rotation = 45;
    });
    boss = generator->gameObject().GetComponent<EnemyBase>();
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
    ship->transform().SetPosition({0, -30, 0});  // out of the way unless a test moves it
    ship->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    hp = ship->AddComponent<PlayerHP>();
    movement = ship->AddComponent<ScriptedMovement>();
    movement->SetEnabled(false);  // the tests move the ship themselves
    world.Frame();
  }
  void TearDown() override { MoveRegistry::Clear(); }

  /// Plays one phase of these moves (a JSON array text).
  void Play(const std::string& moves) {
    GameObject* lo = world.CreateObject("LevelLoader");
    lo->SetActive(false);
    loader = lo->AddComponent<LevelLoader>();
    loader->jsonFiles = {files.Phase(0, moves)};
    GameObject* tm = world.CreateObject("TickManager");
    tm->SetActive(false);
    ticks = tm->AddComponent<TickManager>();
    ticks->loader = loader;
    lo->SetActive(true);
    tm->SetActive(true);
    world.Frame();
    ASSERT_TRUE(loader->lastError().empty()) << loader->lastError();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  /// Runs until `seconds` of game time have passed since the first frame of the world.
  void Until(double seconds) {
    while (world.time().time + kFrame <= seconds + 1e-9) world.Frame();
  }
  template <class T>
  T* Live() {
    return world.FindObjectOfType<T>();
  }

  World world;
  LevelFiles files;
  std::unique_ptr<HealthScene> scene;
  BossPathGenerator* generator = nullptr;
  EnemyBase* boss = nullptr;
  GameObject* ship = nullptr;
  PlayerHP* hp = nullptr;
  PlayerMovement* movement = nullptr;
  LevelLoader* loader = nullptr;
  TickManager* ticks = nullptr;
};

/// The square outline of the kit's boss: its half side, world units.
inline constexpr float kHalfSide = 8.48528f;

}  // namespace rr::test
