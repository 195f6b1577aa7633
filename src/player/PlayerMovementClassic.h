// PlayerMovementClassic: the Classic ability. A press (not over the interface) reverses the
// direction, squashes the ship and costs `abilityStartSpeedLoss` of the climb; at high speed
// the turn is heard. Holding and releasing do nothing.
#pragma once

#include "player/MovementDataClassic.h"
#include "player/PlayerMovement.h"

namespace rr {

class PlayerMovementClassic : public PlayerMovement {
 public:
  MovementDataClassic abilityMovementData;  // set by PlayerMovements

  void OnStart() override;
  void Ability(bool click, bool hold, bool release) override;
};

}  // namespace rr
