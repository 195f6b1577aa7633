#include "player/DevReadout.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace rr {

Text* DevReadout::Box(Component& owner, const char* name, Vector2 size, Vector2 offset) {
  World& w = owner.world();
  const std::string n = name;
  GameObject* root = w.CreateObject(n + " Overlay", &owner.gameObject());
  root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
  GameObject* box = w.CreateObject(n + " Box", root);
  auto* rt = box->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  auto* back = box->AddComponent<Image>();
  back->color = KeyColor(GameGreys::Background, 0.8f);
  back->raycastTarget = false;
  GameObject* line = w.CreateObject(n + " Text", box);
  line->AddComponent<RectTransform>()->Stretch();
  Text* text = line->AddComponent<Text>();
  text->fontSize = FONT_SIZE;
  text->richText = false;
  text->raycastTarget = false;
  return text;
}

}  // namespace rr
