// UI_BossNameShower: keeps the boss name's strip stretched across its parent with insets
// `left` and `right` at height `yPos`; on a first-time play the strip slides in from the left
// (left from 600 to 14 over half a second).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class RectTransform;

class UI_BossNameShower : public Component {
 public:
  static constexpr float FIRST_TIME_LEFT = 600;  // canvas units, where the slide starts
  static constexpr float SLIDE_TIME = 0.5f;      // seconds

  float right = 0;
  float left = 14;
  int yPos = -24;
  Ref<RectTransform> rect;  // its own rectangle when unset

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace rr
