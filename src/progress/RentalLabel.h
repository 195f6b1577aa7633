// RentalLabel: the one wording of a running rental on every screen that shows it (the loadout,
// the swap page's rent button, the result screens): "UI Text" / "Renting" with the fights left
// as `amount` and the rental's length as `max` ("Renting 3/5").
#pragma once

#include <cstdint>

#include "platform/text/LocalizedText.h"

namespace rr {

namespace RentalLabel {

constexpr int32_t MAX_RENT = 5;  // the fights a rental holds, as the labels show it

/// Binds `text` to "Renting n/5" (in `localization`, the current World's when nullptr) and
/// refreshes it.
void BindRenting(LocalizedText& text, int32_t fightsLeft, Localization* localization = nullptr);

}  // namespace RentalLabel
}  // namespace rr
