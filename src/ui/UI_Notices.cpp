#include "ui/UI_Notices.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace rr {

void UI_Notices::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<PlayerNotices>();
  world().KeepAcrossScenes(&gameObject());
}

void UI_Notices::ShowNotice(const std::string& text) {
  if (text.empty()) return;
  for (const Notice& n : _notices)
    if (n.text && n.text->text() == text) return;
  while (!_notices.empty() && static_cast<int>(_notices.size()) >= std::max(1, maxNotices))
    Remove(_notices.front().band.get());

  World& w = world();
  GameObject* band = w.CreateObject("Notice", &gameObject());
  auto* rt = band->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-2 * margin, height};
  auto* group = band->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  auto* backing = band->AddComponent<Image>();
  backing->color = KeyColor(GameGreys::Background, bandAlpha);
  backing->raycastTarget = false;

  GameObject* label = w.CreateObject("Text", band);
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->Stretch();
  lrt->sizeDelta = {-2 * padding, -2 * padding};
  auto* t = label->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = TextAlign::Left;
  t->verticalAlignment = TextVerticalAlign::Top;
  t->color = KeyColor(GameGreys::UI);
  t->raycastTarget = false;
  t->SetText(text);
  _notices.push_back({band, t});
  Layout();

  // Real time: a notice raised by a frozen, lost fight still goes.
  Ref<GameObject> held = band;
  Sequence life = Own(Tweens::NewSequence());
  life.AppendInterval(showSeconds).Append(Tweens::FadeTo(group, 0.0f, fadeSeconds)).AppendCallback([this, held] {
    Remove(held.get());
  });
  life.SetRealtime();
}

std::vector<std::string> UI_Notices::texts() const {
  std::vector<std::string> out;
  for (const Notice& n : _notices)
    if (n.text) out.push_back(n.text->text());
  return out;
}

void UI_Notices::Remove(GameObject* band) {
  if (!band) return;
  std::erase_if(_notices, [band](const Notice& n) { return n.band.get() == band || !n.band; });
  world().Destroy(band);
  Layout();
}

void UI_Notices::Layout() {
  float y = -margin;
  for (const Notice& n : _notices) {
    if (auto* rt = n.band ? n.band->GetComponent<RectTransform>() : nullptr) rt->anchoredPosition = {0, y};
    y -= height + margin;
  }
}

void UI_Notices::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* canvas = root.AddComponent<Canvas>();
                         canvas->sortingOrder = SORTING_ORDER;
                         canvas->overrideSorting = true;
                         root.AddComponent<RectTransform>()->Stretch();
                         root.AddComponent<UI_Notices>();
                       }});
}

void UI_Notices::AddTo(World& world) {
  if (world.Find<UI_Notices>()) return;
  if (!Templates::Find(TEMPLATE)) RegisterTemplate();
  GameObject* obj = Instantiate(*Templates::Find(TEMPLATE), nullptr);
  obj->SetName(TEMPLATE);
}

}  // namespace rr
