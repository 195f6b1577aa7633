/*
 * Combines the control's own switch, its canvas groups and the pointer flags into one state,
 * worked out on demand. The pointer events only set flags, and the late update compares usability
 * with the stored alpha to dim or restore the target graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"

namespace rr {

bool Selectable::isInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Selectable::State Selectable::state() const {
  if (!isInteractable()) return State::Disabled;
  if (_down) return State::Pressed;
  if (_inside) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(Vector2) {
  if (isInteractable()) _down = true;
}

// Clears the flag even when the control is not usable, so one disabled during a press does not
// stay pressed.
void Selectable::OnPointerUp(Vector2) { _down = false; }

void Selectable::OnLateUpdate() {
  // Dim the target graphic while the control cannot be used; give its alpha back after.
  Graphic* g = targetGraphic.get();
  if (!g) return;
  bool usable = isInteractable();
  // A negative _shownAlpha means not dimmed. Without this test the alpha would shrink again every
  // frame: 1, 0.5, 0.25.
  if (!usable && _shownAlpha < 0) {
    _shownAlpha = g->color.a;
    g->color.a = _shownAlpha * disabledAlpha;
  } else if (usable && _shownAlpha >= 0) {
    g->color.a = _shownAlpha;
    _shownAlpha = -1;
  }
}

void Selectable::OnDisable() {
  _inside = false;
  _down = false;
}

}  // namespace rr
