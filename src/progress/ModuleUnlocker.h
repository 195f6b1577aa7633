// ModuleUnlocker: movement and attack modules earned by the number of completed levels. Entry
// i of `unlocks` needs `unlockCount[i]` completed levels (ascending); every earned entry is
// applied again on each map start (an owned module only repeats "already unlocked").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace rr {

class UnlockableBase;

class ModuleUnlocker : public Component {
 public:
  // Authored.
  std::vector<std::shared_ptr<const UnlockableBase>> unlocks;
  std::vector<int32_t> unlockCount;  // completed levels each entry needs

  /// Applies the entries the completion total has earned, stopping at the first it has not.
  void UnlockModules();
  int32_t GetCompletionCount() const { return _completionCount; }

 private:
  int32_t _completionCount = 0;
};

}  // namespace rr
