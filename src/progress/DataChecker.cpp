/*
 * Logs the ability type once at start, loadout override included; without a data manager it logs
 * nothing.
 */
#include "progress/DataChecker.h"

#include <string>

#include "platform/base/Log.h"
#include "progress/DataManager.h"

namespace rr {

void DataChecker::OnStart() {
  if (const DataManager* data = Find<DataManager>())
    Log::Info(std::to_string(static_cast<int>(data->GetAbilityType())));
}

}  // namespace rr
