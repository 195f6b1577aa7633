// UnlockableAttack: gives the player an attack module.
#pragma once

#include "player/ModuleTypes.h"
#include "progress/DataManager.h"
#include "progress/UnlockableBase.h"

namespace rr {

class UnlockableAttack : public UnlockableBase {
 public:
  PlayerAttackType playerAttack = PlayerAttackType::Classic;

  void Unlock(DataManager& data) const override { data.UnlockAttack(playerAttack); }
};

}  // namespace rr
