#include "progress/UnlockableBase.h"

#include <exception>

#include "platform/base/Log.h"
#include "progress/MapData.h"
#include "progress/UnlockableAbility.h"
#include "progress/UnlockableAttack.h"
#include "progress/UnlockableLevel.h"
#include "progress/UnlockablePalette.h"

namespace rr {

bool ApplyUnlock(const UnlockableBase& unlock, DataManager& data, const std::string& owner) {
  try {
    unlock.Unlock(data);
    return true;
  } catch (const std::exception& e) {
    Log::Error(owner + ", unlock " + unlock.name + ": " + e.what());
    return false;
  }
}

std::shared_ptr<const UnlockableBase> MakeUnlockable(const UnlockSpec& spec) {
  std::shared_ptr<UnlockableBase> made;
  switch (spec.kind) {
    case UnlockSpec::Kind::Level: {
      auto u = std::make_shared<UnlockableLevel>();
      u->levelId = spec.levelId;
      u->isCluster = spec.isCluster;
      made = u;
      break;
    }
    case UnlockSpec::Kind::Movement: {
      auto u = std::make_shared<UnlockableAbility>();
      u->movementType = spec.movementType;
      made = u;
      break;
    }
    case UnlockSpec::Kind::Attack: {
      auto u = std::make_shared<UnlockableAttack>();
      u->playerAttack = spec.playerAttack;
      made = u;
      break;
    }
    case UnlockSpec::Kind::Palette: {
      auto u = std::make_shared<UnlockablePalette>();
      u->palette = spec.palette;
      made = u;
      break;
    }
  }
  made->name = spec.name;
  return made;
}

}  // namespace rr
