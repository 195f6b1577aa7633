#include "progress/RentalLabel.h"

#include <string>

namespace rr::RentalLabel {

void BindRenting(LocalizedText& text, int32_t fightsLeft, Localization* localization) {
  text.ClearVariables();
  text.Bind({"UI Text", "Renting"}, localization);
  text.SetVariable("amount", std::to_string(fightsLeft));
  text.SetVariable("max", std::to_string(MAX_RENT));
  text.RefreshString();
}

}  // namespace rr::RentalLabel
