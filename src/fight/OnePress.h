// OnePress: a result screen takes one press. The first press of any button under the screen
// switches the screen's canvas group off, so a second click (while the scene fades out, or
// on a dialog the press opened) neither counts another death nor asks for another switch.
// The screen's layout wraps each button's action with Guard; an action replaced while the
// screen runs (the credits "Continue") is wrapped the same way.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class CanvasGroup;

class OnePress : public Component {
 public:
  /// `act`, run only by the screen's first press.
  std::function<void()> Guard(std::function<void()> act);
  /// A press was taken.
  bool pressed() const { return _pressed; }

  void OnCreate() override;

 private:
  Ref<CanvasGroup> _group;
  bool _pressed = false;
};

}  // namespace rr
