#include "progress/UI_RentButton.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "progress/DataManager.h"

namespace rr {

namespace {
constexpr int32_t kRentedAttack = 1;  // the save's rental type of an attack
}

void UI_RentButton::OnCreate() {
  _text = gameObject().GetComponentInChildren<Text>(true);
  Ref<Text> field = _text;
  _binding.onStringChanged = [field](const std::string& s) {
    if (field) field->SetText(s);
  };
}

void UI_RentButton::Refresh() {
  const DataManager* data = Find<DataManager>();
  const bool rented = data && data->IsRenting() && data->GetRentalType() == kRentedAttack &&
                      static_cast<int32_t>(data->GetAttackType()) == attackId;
  _binding.ClearVariables();
  _binding.Bind({"UI Text", rented ? "RENTING ({0}/5)" : "RENT"});
  if (rented) _binding.SetVariable("0", std::to_string(data->GetRentalCount()));
  _binding.RefreshString();
}

}  // namespace rr
