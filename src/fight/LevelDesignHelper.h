// LevelDesignHelper: an empty marker component. A scene object carrying it is a level
// designer's aid; the game gives it no behaviour.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class LevelDesignHelper : public Component {};

}  // namespace rr
