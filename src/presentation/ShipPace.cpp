#include "presentation/ShipPace.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"

namespace rr {

PlayerMovement* ShipPace::Movement(const World& world) {
  if (!_movements) {
    // The ship once found is kept: its movements may join it later.
    if (!_shipObject) _shipObject = world.FindWithTag("Player");
    if (GameObject* ship = _shipObject.get()) _movements = ship->GetComponent<PlayerMovements>();
  }
  return _movements ? _movements->movement() : nullptr;
}

float ShipPace::NormalizedSpeed(const World& world) {
  const PlayerMovement* m = Movement(world);
  return m ? m->normalizedSpeed : 0.0f;
}

bool ShipPace::Dashing(const World& world) {
  const auto* dash = dynamic_cast<const DashState*>(Movement(world));
  return dash && dash->IsDashing();
}

PlayerDirection ShipPace::Direction(const World& world) {
  const PlayerMovement* m = Movement(world);
  return m ? m->direction : PlayerDirection::Left;
}

}  // namespace rr
