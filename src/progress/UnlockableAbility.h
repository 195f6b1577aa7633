// UnlockableAbility: gives the player a movement module.
#pragma once

#include "player/ModuleTypes.h"
#include "progress/DataManager.h"
#include "progress/UnlockableBase.h"

namespace rr {

class UnlockableAbility : public UnlockableBase {
 public:
  PlayerMovementType movementType = PlayerMovementType::Classic;

  void Unlock(DataManager& data) const override { data.UnlockMovement(movementType); }
};

}  // namespace rr
