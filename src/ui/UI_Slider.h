// UI_Slider: the percentage beside a volume slider. The slider on the same object runs from 0
// to 5; the label shows value ÷ 5 × 100, truncated, without a percent sign (3 shows "60").
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Slider;
class Text;

class UI_Slider : public Component {
 public:
  static constexpr float MAX_VALUE = 5;  // the slider's top, full volume

  Ref<Text> label;  // the read-out (authored)

  /// The label's text for a slider value.
  static std::string LabelFor(float value);
  /// Shows the slider's current value on the label.
  void SetValue();

  void OnCreate() override;

 private:
  Ref<Slider> _slider;  // sibling
};

}  // namespace rr
