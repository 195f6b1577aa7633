#include "ui/ScreenLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/StaticLabel.h"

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

void OverlayRoot(GameObject& root, int sortingOrder) {
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->overrideSorting = true;
  root.AddComponent<RectTransform>()->Stretch();
}

}  // namespace rr::ScreenLayout
