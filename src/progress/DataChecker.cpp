#include "progress/DataChecker.h"

#include <string>

#include "platform/base/Log.h"
#include "progress/DataManager.h"

namespace rr {

void DataChecker::OnStart() {
  if (!DataManager::_) return;
  Log::Info(std::to_string(static_cast<int>(DataManager::_->GetAbilityType())));
}

}  // namespace rr
