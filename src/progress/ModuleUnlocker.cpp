#include "progress/ModuleUnlocker.h"

#include <cassert>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "progress/UnlockableBase.h"

namespace rr {

void ModuleUnlocker::UnlockModules() {
  DataManager* data = Find<DataManager>();
  if (!data) return;
  assert(unlocks.size() == unlockCount.size() && "the map reader keeps the two lists the same length");
  _completionCount = data->GetCompletionCount();
  for (size_t i = 0; i < unlocks.size() && i < unlockCount.size(); ++i) {
    if (_completionCount < unlockCount[i]) break;
    if (!unlocks[i]) continue;
    if (!ApplyUnlock(*unlocks[i], *data, "ModuleUnlocker")) continue;
    Log::Info("Unlocked " + unlocks[i]->name + " with " + std::to_string(_completionCount) + " levels completed of " +
              std::to_string(unlockCount[i]) + " required");
  }
}

}  // namespace rr
