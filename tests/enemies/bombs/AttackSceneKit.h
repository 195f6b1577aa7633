// Test helpers for the bomb and shape families: a fight scene as small as the attacks need,
// the square boss of the arena examples, a ship tagged "Player" (collider, health, inventory),
// the health's flow stand-in and HUD, and a level of phase files played by the real loader and
// timeline with the game's move classes registered. Fixed frame time, seeded randomness.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AttackSceneKit.h"
#include "enemies/HealthTestKit.h"
#include "fight/ArenaTestKit.h"
#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerHP.h"
#include "player/PlayerInventory.h"

namespace rr::test {

inline constexpr float kAttackDt = 0.0625f;  // seconds per frame, exact in binary

inline WorldOptions AttackFrames() {
  WorldOptions o;
  o.fixedFrameTime = kAttackDt;
  return o;
}

class AttackSceneTest : public ::testing::Test {
 protected:
  AttackSceneTest() : world(AttackFrames()), health(world) {}
  void SetUp() override {
    Random::Seed(15);
    RegisterGameMoves();
    generator = MakeBoss(world, Square5);
    boss = generator->gameObject().GetComponent<Boss>();
  }
  void TearDown() override { MoveRegistry::Clear(); }

  /// The ship at `at`, radius 0.5, 3 hit points.
  GameObject* MakeShip(Vector3 at) {
    ship = MakePlayerShip(world, at, 0.5f);
    hp = ship->AddComponent<PlayerHP>();
    inventory = ship->AddComponent<PlayerInventory>();
    return ship;
  }

  /// Plays these phase files (JSON move arrays) with the real loader and timeline.
  void Play(const std::vector<std::string>& phases) {
    RunningLevel level = StartLevel(world, levelFiles, phases, /*firstTime=*/true);
    loader = level.loader;
    ticks = level.ticks;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  /// Frames until `done` holds, at most `limit`; the number of frames run.
  template <class F>
  int FramesUntil(F done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      world.Frame();
      ++n;
    }
    return n;
  }
  /// Every live component T in the scene.
  template <class T>
  std::vector<T*> All() {
    return world.FindObjectsOfType<T>();
  }

  World world;
  HealthScene health;
  LevelFiles levelFiles;
  BossPathGenerator* generator = nullptr;
  Boss* boss = nullptr;
  GameObject* ship = nullptr;
  PlayerHP* hp = nullptr;
  PlayerInventory* inventory = nullptr;
  LevelLoader* loader = nullptr;
  TickManager* ticks = nullptr;
};

}  // namespace rr::test
