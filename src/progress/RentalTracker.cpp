#include "progress/RentalTracker.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Ease.h"
#include "progress/DataManager.h"
#include "ui/UI_Slide.h"

namespace rr {

void RentalTracker::EnableText() {
  if (textObj) textObj->gameObject().SetActive(true);
  _textEnabled = true;
}

void RentalTracker::DisableText() {
  if (textObj) textObj->gameObject().SetActive(false);
  _textEnabled = false;
  _shown = -1;
}

void RentalTracker::UpdateText(int32_t count) {
  _shown = count;
  if (textObj) textObj->SetText(std::to_string(count));
}

void RentalTracker::Hide() {
  if (auto* slide = gameObject().GetComponent<UI_Slide>()) slide->Slide(false, 0, Ease::Linear);
}

void RentalTracker::OnUpdate() {
  const DataManager* data = Find<DataManager>();
  const bool renting = data && data->IsRenting();
  if (renting && !_textEnabled) {
    EnableText();
    UpdateText(data->GetRentalCount());
  } else if (!renting && _textEnabled) {
    DisableText();
  } else if (renting && data->GetRentalCount() != _shown) {
    UpdateText(data->GetRentalCount());  // a new rental taken on the map
  }
}

}  // namespace rr
