#include "ui/UI_Slide.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void UI_Slide::OnCreate() {
  _rect = gameObject().GetComponent<RectTransform>();
  if (_rect) orgPosition = _rect->anchoredPosition;
}

void UI_Slide::Slide(bool open, float seconds, Easing ease) {
  _open = open;
  if (!_rect) return;
  _tween.Kill();
  const Vector2 to = open ? orgPosition : closePos;
  if (seconds <= 0) {
    _rect->anchoredPosition = to;
    return;
  }
  _tween = Own(Tweens::AnchorPosTo(_rect.get(), to, seconds));
  _tween.SetEase(ease);
}

}  // namespace rr
