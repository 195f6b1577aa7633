#include "ui/UI_Slider.h"

#include "platform/core/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Slider.h"

namespace rr {

std::string UI_Slider::LabelFor(float value) { return std::to_string(static_cast<int>(value / MAX_VALUE * 100.0f)); }

void UI_Slider::OnCreate() { _slider = gameObject().GetComponent<Slider>(); }

void UI_Slider::SetValue() {
  if (!_slider || !label) return;
  label->SetText(LabelFor(_slider->value()));
}

}  // namespace rr
