// Slider: a value between `minValue` and `maxValue` set by pressing or dragging along the
// slider's rectangle (the volume sliders run from 0 to 5). The `fillRect` stretches from the
// start to the value and the `handleRect` sits at the value (both optional children).
#pragma once

#include "platform/core/ActionList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rr {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  /// Runs with the new value whenever it changes through SetValue or the pointer.
  ActionList<float> onValueChanged;

  float value() const { return _value; }
  /// Clamps (and rounds with wholeNumbers) then sets; the actions run only when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

  void OnPointerDown(Vector2 screen) override;
  void OnDrag(Vector2 screen) override;
  void OnStart() override { UpdateVisuals(); }

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void FollowPointer(Vector2 screen);
  float _value = 0;
};

}  // namespace rr
