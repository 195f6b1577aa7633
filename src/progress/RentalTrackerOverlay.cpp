#include "progress/RentalTrackerOverlay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "progress/DataManager.h"
#include "progress/RentalLabel.h"

namespace rr {

void RentalTrackerOverlay::OnCreate() {
  _text = gameObject().GetComponentInChildren<Text>(true);
  Ref<Text> field = _text;
  _binding.onStringChanged = [field](const std::string& s) {
    if (field) field->SetText(s);
  };
}

void RentalTrackerOverlay::ShowFightsLeft(int32_t levelId) {
  const DataManager* data = Find<DataManager>();
  if (!data) return;
  UpdateTracker(levelId > 0 ? data->GetRentalCount() - 1 : data->GetRentalCount());
}

void RentalTrackerOverlay::UpdateTracker(int32_t count) {
  if (count > 0) return RentalLabel::BindRenting(_binding, count);
  _binding.ClearVariables();
  _binding.Bind({"UI Text", "Rental Loadout Tracker Over"});
  _binding.RefreshString();
}

}  // namespace rr
