// Button: a control that runs its click actions when the pointer is pressed and released over
// it. The actions can be removed and replaced at run time (onClick.RemoveAllListeners, then
// AddListener) — how a result screen gives a button a new purpose.
#pragma once

#include "platform/core/ActionList.h"
#include "platform/ui/Selectable.h"

namespace rr {

class Button : public Selectable {
 public:
  ActionList<> onClick;

  /// Runs the click actions as a click would (nothing when it cannot be used).
  void Press();
  void OnPointerClick(Vector2 screen) override;
};

}  // namespace rr
