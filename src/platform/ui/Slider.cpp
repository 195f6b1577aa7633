/*
 * Turns pointer positions and direct calls into a value within the range, then shows it through
 * the anchors of the fill and the handle. A press or drag becomes a fraction of the slider's
 * rectangle and goes through SetValue, which cleans it, stores it, updates the visuals and only
 * then runs the actions.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace rr {

float Slider::Clean(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Replaces NaN and both infinities before the clamp, so positive infinity gives the lower bound,
  // not the upper.
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, _value); }

void Slider::SetValueWithoutNotify(float v) {
  _value = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float c = Clean(v);
  // Compares after cleaning, so dragging on past an end of the range does not run the actions
  // again.
  if (c == _value) return;
  SetValueWithoutNotify(c);
  onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [axis](Vector2& v, float x) { (axis ? v.y : v.x) = x; };
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0, 0};
    f->anchorMax = {1, 1};
    // Only the edge at the value moves: at t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
    // reversed. Both anchors are reset first, so an earlier direction leaves nothing behind.
    if (reversed)
      set(f->anchorMin, 1 - t);
    else
      set(f->anchorMax, t);
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {0, 0};
    h->anchorMax = {1, 1};
    float at = reversed ? 1 - t : t;
    set(h->anchorMin, at);
    set(h->anchorMax, at);
  }
}

void Slider::FollowPointer(Vector2 screen) {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || !isInteractable()) return;
  Rect r = rt->rect();
  // Undoes canvas scale, rotation and parent offsets, so the pointer can be measured against
  // rect(), which is in the slider's own space.
  Vector2 local = rt->localToScreen().inverse()(screen);
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float t = vertical ? Mathf::InverseLerp(r.min.y, r.max().y, local.y) : Mathf::InverseLerp(r.min.x, r.max().x, local.x);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(Vector2 screen) {
  Selectable::OnPointerDown(screen);
  FollowPointer(screen);
}

void Slider::OnDrag(Vector2 screen) { FollowPointer(screen); }

}  // namespace rr
