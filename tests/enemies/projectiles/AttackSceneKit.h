// Test helpers for the attack families: a fight-like scene at a fixed frame time with the real
// move classes bound (RegisterGameMoves), the health's flow stand-in, a boss with a real
// outline, a ship tagged and named "Player" that can drift, and a level of phase files run by
// the real loader and timeline.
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
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerHP.h"

namespace rr::test {

/// Moves its object by `velocity` units/s of scaled time.
struct Drift : Component {
  Vector3 velocity;
  void OnUpdate() override { transform().Translate(velocity * Time::deltaTime()); }
};

class AttackScene : public ::testing::Test {
 protected:
  explicit AttackScene(float dt = 1.0f / 64) : world(FixedFrames(dt)), health(world) { RegisterGameMoves(); }
  ~AttackScene() override { MoveRegistry::Clear(); }

  /// The ship at `at`, radius 0.5, with its health started.
  PlayerHP* Ship(Vector3 at) {
    ship = MakePlayerShip(world, at, 0.5f);
    drift = ship->AddComponent<Drift>();
    hp = ship->AddComponent<PlayerHP>();
    return hp;
  }

  /// A square boss outline (4 corners, rotation 45) of the given size at the origin.
  GameObject* BossOf(float size) {
    BossPathGenerator* g = MakeBoss(world, [size](BossPathGenerator& p) {
      p.numVertex = 4;
      p.size = size;
      p.rotation = 45;
    });
    boss = &g->gameObject();
    return boss;
  }

  /// Loader and timeline over these phase files (JSON arrays of moves), started now.
  void Level(const std::vector<std::string>& phases) {
    RunningLevel level = StartLevel(world, files, phases);
    loader = level.loader;
    ticks = level.ticks;
  }

  /// A copy of a registered template under `parent`, not yet started.
  GameObject* Spawn(const std::string& name, GameObject* parent = nullptr) {
    const Template* t = Templates::Find(name);
    EXPECT_TRUE(t) << name;
    return t ? Instantiate(*t, parent) : nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }

  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> out;
    for (T* c : world.FindObjectsOfType<T>())
      if (!c->isBeingDestroyed()) out.push_back(c);
    return out;
  }

  World world;
  HealthScene health;
  LevelFiles files;
  GameObject* ship = nullptr;
  Drift* drift = nullptr;
  PlayerHP* hp = nullptr;
  GameObject* boss = nullptr;
  LevelLoader* loader = nullptr;
  TickManager* ticks = nullptr;
};

}  // namespace rr::test
