#include "ui/ScreenLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/StaticLabel.h"
#include "ui/UI_Slider.h"

namespace rr::ScreenLayout {

GameObject* Node(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
  GameObject* g = parent->world().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return g;
}

Text* AddText(GameObject* g, float size, KeyGrey grey, const char* key) {
  auto* t = g->AddComponent<Text>();
  t->fontSize = size;
  t->alignment = TextAlign::Center;
  t->verticalAlignment = TextVerticalAlign::Middle;
  t->color = KeyColor(grey);
  t->raycastTarget = false;
  if (key) g->AddComponent<StaticLabel>()->key = key;
  return t;
}

Button* AddButton(GameObject* parent, const char* name, const char* key, Vector2 size, float textSize) {
  GameObject* g = Node(parent, name, {0, 0}, size);
  auto* face = g->AddComponent<Image>();
  face->color = KeyColor(GameGreys::Outline);
  auto* button = g->AddComponent<Button>();
  button->targetGraphic = face;
  GameObject* label = Node(g, "Label");
  label->GetComponent<RectTransform>()->Stretch();
  AddText(label, textSize, GameGreys::UI, key);
  return button;
}

Slider* VolumeRow(GameObject& parent, const char* name, const char* captionKey, float y) {
  constexpr float kTextSize = 30;                                   // caption and percentage
  constexpr float kSliderHeight = 16, kHandleSize = 32, kValueWidth = 160;
  GameObject* row = Node(&parent, name, {0, y}, {ROW_WIDTH, ROW_HEIGHT});
  Text* caption = AddText(Node(row, "Caption", {ROW_CAPTION_X, 0}, {ROW_CAPTION_WIDTH, ROW_HEIGHT}), kTextSize,
                          GameGreys::UI, captionKey);
  caption->alignment = TextAlign::Right;
  GameObject* track = Node(row, "Slider", {0, 0}, {ROW_CONTROL_WIDTH, kSliderHeight});
  auto* back = track->AddComponent<Image>();
  back->color = KeyColor(GameGreys::Outline);
  auto* slider = track->AddComponent<Slider>();
  slider->targetGraphic = back;
  slider->minValue = 0;
  slider->maxValue = UI_Slider::MAX_VALUE;
  slider->wholeNumbers = true;
  GameObject* fill = Node(track, "Fill");
  fill->AddComponent<Image>()->color = KeyColor(GameGreys::UI);
  auto* fillRect = fill->GetComponent<RectTransform>();
  fillRect->sizeDelta = {0, 0};
  slider->fillRect = fillRect;
  GameObject* handle = Node(track, "Handle", {0, 0}, {kHandleSize, kHandleSize});
  handle->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
  slider->handleRect = handle->GetComponent<RectTransform>();
  auto* percent = track->AddComponent<UI_Slider>();
  Text* value = AddText(Node(row, "Value", {ROW_VALUE_X, 0}, {kValueWidth, ROW_HEIGHT}), kTextSize, GameGreys::Extra);
  value->alignment = TextAlign::Left;
  percent->label = value;
  return slider;
}

void OverlayRoot(GameObject& root, int sortingOrder) {
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->overrideSorting = true;
  root.AddComponent<RectTransform>()->Stretch();
}

CanvasGroup* HiddenOverlay(GameObject& root, int sortingOrder, float backdropAlpha) {
  OverlayRoot(root, sortingOrder);
  auto* group = root.AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  GameObject* backdrop = Node(&root, "Backdrop");
  backdrop->GetComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->color = KeyColor(GameGreys::Background, backdropAlpha);
  return group;
}

}  // namespace rr::ScreenLayout
