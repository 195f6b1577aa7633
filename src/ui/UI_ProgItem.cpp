#include "ui/UI_ProgItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/CanvasGroup.h"

namespace rr {

void UI_ProgItem::OnCreate() {
  _canvas = gameObject().GetComponent<CanvasGroup>();
  if (!_canvas) _canvas = gameObject().AddComponent<CanvasGroup>();
  if (!txt) txt = gameObject().GetComponentInChildren<Text>(true);
}

void UI_ProgItem::SetKey(const std::string& key) {
  Ref<Text> field = txt;
  _binding.onStringChanged = [field](const std::string& text) {
    if (field) field->SetText(text);
  };
  _binding.Bind({"UI Text", key}, Find<Localization>());
  _binding.RefreshString();
}

void UI_ProgItem::OnUpdate() {
  len = txt ? txt->text().size() : 0;
  if (_canvas) _canvas->alpha = len > 1 ? 1.0f : 0.0f;
}

}  // namespace rr
