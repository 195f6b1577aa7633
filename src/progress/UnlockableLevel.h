// UnlockableLevel: makes a level Uncompleted in the player data unless it is already unlocked.
#pragma once

#include <cstdint>

#include "progress/DataManager.h"
#include "progress/UnlockableBase.h"

namespace rr {

class UnlockableLevel : public UnlockableBase {
 public:
  int32_t levelId = 0;
  bool isCluster = false;  // the level opens a cluster (the designer's note; Unlock ignores it)

  void Unlock(DataManager& data) const override { data.UnlockLevel(levelId); }
};

}  // namespace rr
