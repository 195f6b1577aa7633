#include "ui/PopUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/GameGreys.h"
#include "ui/ScreenLayout.h"

namespace rr {

namespace {
constexpr float kTextSize = 30;  // canvas units

void BuildPopUp(GameObject& root) {
  ScreenLayout::OverlayRoot(root, 0);
  root.GetComponent<Canvas>()->overrideSorting = false;  // drawn in its place until it shows
  auto* popUp = root.AddComponent<PopUp>();
  popUp->text = ScreenLayout::AddText(ScreenLayout::Node(&root, "Notice", {0, 0}, {900, 200}), kTextSize, GameGreys::Extra);
  root.SetActive(false);  // shown by whoever has something to say
}
}  // namespace

void PopUp::RegisterTemplate() { Templates::Register({TEMPLATE, BuildPopUp}); }

void PopUp::OnCreate() {
  _canvas = gameObject().GetComponent<Canvas>();
  if (_canvas) {
    _normalOrder = _canvas->sortingOrder;
    _normalOverride = _canvas->overrideSorting;
  }
}

void PopUp::OnEnable() {
  _shownThisFrame = true;
  if (!fade) fade = world().FindWithTag(FADE_TAG);
  if (fade) {
    fade->SetActive(true);
    if (auto* image = fade->GetComponent<Image>()) Own(Tweens::FadeTo(image, FADE_ALPHA, FADE_TIME)).SetRealtime();
  }
  if (_canvas) {
    _canvas->overrideSorting = true;
    _canvas->sortingOrder = TOP_SORTING_ORDER;
  }
}

void PopUp::OnUpdate() {
  if (_shownThisFrame) {
    _shownThisFrame = false;
    return;
  }
  if (Input::GetPointerDown()) Hide();
}

void PopUp::SetText(const std::string& key) {
  Ref<Text> shown = text;
  _binding.onStringChanged = [shown](const std::string& s) {
    if (shown) shown->SetText(s);
  };
  _binding.Bind({"UI Text", key}, &world().Service<Localization>());
}

void PopUp::Hide() {
  gameObject().SetActive(false);
  if (fade) fade->SetActive(false);
  if (_canvas) {
    _canvas->sortingOrder = _normalOrder;
    _canvas->overrideSorting = _normalOverride;
  }
}

}  // namespace rr
