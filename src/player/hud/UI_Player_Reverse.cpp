/*
 * Builds a small upright bar anchored to the screen's bottom right corner and drives it from
 * outside calls. BuildBar creates the border, background and fill hidden and stores references to
 * them in the component. EnableBar then shows all three, and SetFill changes only the fill's
 * height, so it also works while the bar is hidden.
 */
#include "player/hud/UI_Player_Reverse.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace rr {

void UI_Player_Reverse::SetFill(float value) {
  // The clamp keeps the height in range for a value outside 0 to 1: with the default limits 0.5
  // gives 25 units and 1.2 gives 50.
  if (RectTransform* r = fillObject.get()) r->sizeDelta = {FILL_WIDTH, std::clamp(_maxFill * value, _minFill, _maxFill)};
}

void UI_Player_Reverse::EnableBar() {
  for (GameObject* part : {fillChild.get(), bgChild.get(), borderChild.get()})
    if (part) part->SetActive(true);
}

namespace {
constexpr Vector2 kBarCorner{-40, 40};  // the bar's bottom from the bottom right corner
constexpr float kBorder = 3;            // interface units around the fill

GameObject* Part(GameObject& root, const char* name, Vector2 size, KeyGrey grey) {
  GameObject* o = root.world().CreateObject(name, &root);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With the pivot on the bottom edge, a change of height moves only the top, so the fill grows
  // upwards.
  r->pivot = {0.5f, 0};
  r->sizeDelta = size;
  auto* image = o->AddComponent<Image>();
  image->color = KeyColor(grey);
  image->raycastTarget = false;
  o->SetActive(false);
  return o;
}

void BuildBar(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->SetAnchors({1, 0}, {1, 0});
  rt->pivot = {0.5f, 0};
  rt->anchoredPosition = kBarCorner;
  auto* bar = root.AddComponent<UI_Player_Reverse>();
  // The default sizes give a border of 31 by 56 around a 25 by 50 interior.
  rt->sizeDelta = {UI_Player_Reverse::FILL_WIDTH + 2 * kBorder, bar->_maxFill + 2 * kBorder};
  bar->borderChild = Part(root, "Border", rt->sizeDelta, GameGreys::Outline);
  GameObject* bg = Part(root, "Background", {UI_Player_Reverse::FILL_WIDTH, bar->_maxFill}, GameGreys::Background);
  bg->GetComponent<RectTransform>()->anchoredPosition = {0, kBorder};
  bar->bgChild = bg;
  GameObject* fill = Part(root, "Fill", {UI_Player_Reverse::FILL_WIDTH, 0}, GameGreys::Player);
  fill->GetComponent<RectTransform>()->anchoredPosition = {0, kBorder};
  bar->fillChild = fill;
  bar->fillObject = fill->GetComponent<RectTransform>();
}
}  // namespace

void UI_Player_Reverse::RegisterTemplate() { Templates::Register({TEMPLATE, BuildBar}); }

}  // namespace rr
