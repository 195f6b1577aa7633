/*
 * Routes clicks and SetIsOn through SetIsOnWithoutNotify, so the graphic already matches the new
 * value when the actions run.
 */
#include "platform/ui/Toggle.h"

namespace rr {

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(Vector2) {
  if (isInteractable()) SetIsOn(!_isOn);
}

}  // namespace rr
