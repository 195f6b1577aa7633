#include "fight/OnePress.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rr {

void OnePress::OnCreate() {
  _group = gameObject().GetComponent<CanvasGroup>();
  if (!_group) _group = gameObject().AddComponent<CanvasGroup>();
}

std::function<void()> OnePress::Guard(std::function<void()> act) {
  Ref<OnePress> self = this;
  return [self, act = std::move(act)] {
    OnePress* once = self.get();
    if (!once || once->_pressed) return;
    once->_pressed = true;
    if (once->_group) once->_group->interactable = false;
    if (act) act();
  };
}

}  // namespace rr
