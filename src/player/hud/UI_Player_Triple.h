// UI_Player_Triple: the Triple ability's place on the player HUD. It shows nothing yet: the
// ability draws its own readout.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class UI_Player_Triple : public Component {};

}  // namespace rr
