// Test helpers shared by the attack families' kits: the ship object tagged and named "Player"
// with its collider, and a level of phase files run by the real loader and timeline. Each
// family's kit adds the ship's other parts and the boss it needs.
#pragma once

#include <string>
#include <vector>

#include "fight/FightTestKit.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "platform/physics/CircleCollider2D.h"

namespace rr::test {

/// The ship's object at `at`: tagged and named "Player", with a circle collider of `radius` units.
inline GameObject* MakePlayerShip(World& world, Vector3 at, float radius) {
  GameObject* ship = world.CreateObject("Player");
  ship->SetTag("Player");
  ship->transform().SetPosition(at);
  ship->AddComponent<CircleCollider2D>()->SetRadius(radius);
  return ship;
}

struct RunningLevel {
  LevelLoader* loader = nullptr;
  TickManager* ticks = nullptr;
};

/// The flow stand-in, then a loader and timeline over these phase files (JSON arrays of moves),
/// started now. With `firstTime`, a first-run source sits between the two.
inline RunningLevel StartLevel(World& world, LevelFiles& files, const std::vector<std::string>& phases,
                               bool firstTime = false) {
  world.CreateObject("FightState")->AddComponent<TestFightState>();
  if (firstTime) world.CreateObject("DataManager")->AddComponent<TestFirstTime>();
  GameObject* lo = world.CreateObject("LevelLoader");
  lo->SetActive(false);
  RunningLevel level;
  level.loader = lo->AddComponent<LevelLoader>();
  for (size_t i = 0; i < phases.size(); ++i) level.loader->jsonFiles.push_back(files.Phase(static_cast<int>(i), phases[i]));
  GameObject* tm = world.CreateObject("TickManager");
  tm->SetActive(false);
  level.ticks = tm->AddComponent<TickManager>();
  level.ticks->loader = level.loader;
  lo->SetActive(true);
  tm->SetActive(true);
  return level;
}

}  // namespace rr::test
