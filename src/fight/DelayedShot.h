// DelayedShot: a component with no behaviour of its own; it marks a delayed shot on a template.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class DelayedShot : public Component {};

}  // namespace rr
