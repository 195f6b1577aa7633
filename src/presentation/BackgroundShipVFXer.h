// BackgroundShipVFXer: sends ships across the background. While the fight is Active (or in a
// scene without a fight) it waits a random spawnEveryMin..spawnEveryMax seconds, then spawns one
// BackgroundShip of a random size: the size range in thirds gives Small, Medium and Big ships,
// drawn at opacity 70/255, 140/255 and 210/255 on the back, medium and front ship layers. A ship
// enters from a random edge of the view (20 %..80 % along it) heading across within
// ±rotationAllowance; medium and big ships re-draw their entry until their path misses every
// collider of `obstacles` (the boss's outline), so only small ones may cross the arena. Spawns
// nothing in a World whose frames are not shown; its random numbers come from EffectRandom.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "presentation/BackgroundShip.h"

namespace rr {

class BackgroundShipVFXer : public Component {
 public:
  enum class ShipType { Small = 0, Medium = 1, Big = 2 };

  static constexpr float SMALL_ALPHA = 70.0f / 255, MEDIUM_ALPHA = 140.0f / 255, BIG_ALPHA = 210.0f / 255;
  static constexpr int MAX_DRAWS = 24;      // entries tried for a ship that must miss the boss
  static constexpr float EDGE_MARGIN = 1;   // world units outside the view where ships appear
  static constexpr float SHIP_Z = 20;       // world units behind the arena

  // Authored.
  std::string ship = BackgroundShip::TEMPLATE;
  float rotationAllowance = 20;        // degrees
  float spawnEveryMin = 2;             // seconds
  float spawnEveryMax = 5;
  float shipMinSize = 0.5f;            // scale
  float shipMaxSize = 1.5f;
  uint32_t obstacles = 0;              // layer mask the bigger ships keep clear of
  ShipType _shipType = ShipType::Small;

  int shipsSpawned = 0;

  /// The type of a ship of `size` (thirds of the size range).
  ShipType TypeOf(float size) const;
  static float AlphaOf(ShipType type);
  /// Spawns one ship now; nullptr when none could be placed.
  GameObject* SpawnShip();

  void OnStart() override;

 private:
  Routine Loop();
};

}  // namespace rr
