#include "presentation/FPSController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {
constexpr int kCanvasOrder = 1001;  // above the tick overlay
constexpr float kFontSize = 20;     // canvas units
constexpr float kRoundingAllowance = 1e-3f;  // frames per second
}  // namespace

std::string FPSController::Reading(float unscaledDeltaTime) {
  // A frame time stored as a float is a hair off its rate (1/60 s reads 59.99999): the
  // allowance keeps a steady 60 from showing as 59.
  const int fps = unscaledDeltaTime > 0 ? static_cast<int>(1.0f / unscaledDeltaTime + kRoundingAllowance) : 0;
  return std::to_string(fps) + " FPS";
}

void FPSController::OnStart() {
  const bool stats = Find<StatsRequested>() != nullptr;
#ifndef RIMRIDER_DEVELOPMENT_BUILD
  if (!stats) {
    world().Destroy(this);
    return;
  }
#endif
  if (stats) shown = true;
  GameObject* root = world().CreateObject("FPS Overlay", &gameObject());
  root->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;
  GameObject* line = world().CreateObject("FPS Text", root);
  auto* rt = line->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->anchoredPosition = {-8, -8};
  rt->sizeDelta = {160, 28};
  Text* text = line->AddComponent<Text>();
  text->fontSize = kFontSize;
  text->wordWrap = false;
  text->richText = false;
  text->raycastTarget = false;
  text->alignment = TextAlign::Right;
  _text = text;
  Show(shown);
}

void FPSController::Show(bool on) {
  shown = on;
  if (_text) _text->gameObject().parent()->SetActive(on);
}

void FPSController::OnUpdate() {
  if (Input::GetKeyDown(Key::F3)) {
    Show(!shown);
    _timer = timeToWait;  // a fresh reading at once
  }
  if (!shown) return;
  _timer += Time::deltaTime();
  if (_timer < timeToWait) return;
  _timer = 0;
  _readout = Reading(Time::unscaledDeltaTime());
  if (Text* t = _text.get()) t->SetText(_readout);
}

}  // namespace rr
