#include "ui/UI_PauseButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "ui/UI_PauseScreen.h"

namespace rr {

namespace {
// The layout: a square at the top right corner, two bars on it.
constexpr float kSize = 56, kMargin = 24;           // canvas units
constexpr float kBarWidth = 10, kBarHeight = 28, kBarGap = 8;
constexpr Vector2 kOutside{kSize + 2 * kMargin, 0};  // to the right, off the screen

void BuildButton(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->anchoredPosition = {-kMargin, -kMargin};
  rt->sizeDelta = {kSize, kSize};
  auto* face = root.AddComponent<Image>();
  face->color = KeyColor(GameGreys::Outline);
  auto* button = root.AddComponent<Button>();
  button->targetGraphic = face;
  for (float x : {-(kBarGap + kBarWidth) / 2, (kBarGap + kBarWidth) / 2}) {
    GameObject* bar = root.world().CreateObject("Bar", &root);
    auto* brt = bar->AddComponent<RectTransform>();
    brt->anchoredPosition = {x, 0};
    brt->sizeDelta = {kBarWidth, kBarHeight};
    auto* image = bar->AddComponent<Image>();
    image->color = KeyColor(GameGreys::UI);
    image->raycastTarget = false;
  }
  auto* pause = root.AddComponent<UI_PauseButton>();
  pause->outSidePos = {-kMargin + kOutside.x, -kMargin};
  World* w = &root.world();
  button->onClick.AddListener([w] {
    if (auto* screen = w->Find<UI_PauseScreen>(); screen && screen->CanOpenNow()) screen->OpenPause();
  });
}
}  // namespace

void UI_PauseButton::RegisterTemplate() { Templates::Register({TEMPLATE, BuildButton}); }

void UI_PauseButton::OnCreate() {
  RegisterAs<PauseButtonPiece>();
  if (!rect) rect = gameObject().GetComponent<RectTransform>();
}

void UI_PauseButton::OnStart() {
  if (!rect) return;
  basePosition = rect->anchoredPosition;
  const DataManager* dm = Find<DataManager>();
  firstTime = dm && dm->GetFirstTime();
  if (firstTime && !inMenu) rect->anchoredPosition = outSidePos;
}

void UI_PauseButton::Show() {
  if (!rect) return;
  Own(Tweens::AnchorPosTo(rect.get(), basePosition, SHOW_TIME)).SetEase(Ease::OutCirc);
}

}  // namespace rr
