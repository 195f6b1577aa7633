// ShipPace: how the background effects read the ship: its normalized speed (0 at base speed,
// 1 at full speed-up), its direction, and whether its movement is a Dash that is dashing. It
// finds the ship (tagged "Player") and its movements lazily and keeps them as references, so an
// effect asks it every frame; without a ship it reads base speed, not dashing, running Left.
#pragma once

#include "platform/core/Object.h"
#include "player/MovementTypes.h"

namespace rr {

class GameObject;
class PlayerMovement;
class PlayerMovements;
class World;

class ShipPace {
 public:
  /// The ship's movement now (nullptr until the ship and its movement exist).
  PlayerMovement* Movement(const World& world);
  float NormalizedSpeed(const World& world);
  bool Dashing(const World& world);
  PlayerDirection Direction(const World& world);

 private:
  Ref<GameObject> _shipObject;
  Ref<PlayerMovements> _movements;
};

}  // namespace rr
