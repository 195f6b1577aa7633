/*
 * Passes pointer clicks and direct calls through one guarded Press.
 */
#include "platform/ui/Button.h"

namespace rr {

void Button::Press() {
  if (isActiveAndEnabled() && isInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(Vector2) { Press(); }

}  // namespace rr
