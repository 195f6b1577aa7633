#include "ui/UI_Credits.h"

#include <algorithm>

#include "fight/FightServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "ui/StaticLabel.h"

namespace rr {

void UI_Credits::OnStart() {
  if (auto* data = Find<DataManager>()) data->SetHasSeenCredits(true);
  _risen = std::min(startRise, restingRise());
  Place();
  StartRoutine(Roll());
}

void UI_Credits::OnUpdate() {
  if (_leaving) return;
  if (Input::GetKeyDown(Key::Escape)) {
    Leave();
  } else if (Input::GetButtonDown()) {
    if (_fast || _resting) Leave();
    _fast = true;
  }
}

Routine UI_Credits::Roll() {
  while (_risen < restingRise()) {
    const float speed = scrollSpeed * (_fast ? fastFactor : 1.0f);
    _risen = std::min(restingRise(), _risen + speed * Time::unscaledDeltaTime());
    Place();
    co_await NextFrame();
  }
  _resting = true;
  co_await WaitRealtime(endHold);
  Leave();
}

void UI_Credits::Place() {
  if (column) column->anchoredPosition.y = _risen;
}

void UI_Credits::Leave() {
  if (_leaving) return;
  _leaving = true;
  SwitchScene(world(), nextScene, fadeIn, fadeOut);
}

void UI_Credits::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* canvas = root.AddComponent<Canvas>();
                         root.AddComponent<RectTransform>()->Stretch();
                         GameObject* columnObj = root.world().CreateObject("Column", &root);
                         auto* rt = columnObj->AddComponent<RectTransform>();
                         rt->SetAnchors({0.5f, 0}, {0.5f, 0});
                         rt->pivot = {0.5f, 1};
                         // How to hurry or leave, in a corner the column passes by.
                         GameObject* hint = root.world().CreateObject("Hint", &root);
                         auto* hintRt = hint->AddComponent<RectTransform>();
                         hintRt->SetAnchors({1, 0}, {1, 0});
                         hintRt->pivot = {1, 0};
                         hintRt->anchoredPosition = {-HINT_MARGIN, HINT_MARGIN};
                         hintRt->sizeDelta = {HINT_WIDTH, HINT_SIZE * 2};
                         auto* text = hint->AddComponent<Text>();
                         text->fontSize = HINT_SIZE;
                         text->alignment = TextAlign::Right;
                         text->verticalAlignment = TextVerticalAlign::Bottom;
                         text->color = KeyColor(GameGreys::Outline);
                         text->raycastTarget = false;
                         hint->AddComponent<StaticLabel>()->key = HINT_KEY;
                         auto* roll = root.AddComponent<UI_Credits>();
                         roll->column = rt;
                         roll->viewHeight = canvas->referenceResolution.y;
                       }});
}

}  // namespace rr
