/*
 * Builds a small interface under one canvas and, apart from it, a text placed in the world. A
 * layout group on the panel stacks four texts and then the button row; the texts come from one
 * helper, and the caller adds colour, effects or a listener to what it returns. The listeners run
 * later, on a click, and the press count lives with its listener, not in a component.
 */
#include "app/DemoInterface.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/base/Log.h"
#include "platform/text/Text.h"
#include "platform/core/World.h"
#include "platform/text/WorldText.h"
#include "presentation/GameGreys.h"

namespace rr::app {

namespace {
// The panel, in canvas units of the 1280 × 720 reference screen (top-right corner).
constexpr float kPanelWidth = 440, kPanelHeight = 236, kMargin = 16;

// The width stays 0 and only the height is given, as the callers put the text in the panel's
// vertical list. Pointer hits are off, so a text with a link must switch them back on.
Text* AddText(World& w, GameObject* parent, const char* name, const std::string& text, float size, float height) {
  GameObject* g = w.CreateObject(name, parent);
  g->AddComponent<RectTransform>()->sizeDelta = {0, height};
  auto* t = g->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->verticalAlignment = TextVerticalAlign::Middle;
  t->raycastTarget = false;
  return t;
}
}  // namespace

void AddDemoInterface(World& w) {
  GameObject* root = w.CreateObject("Demo Canvas");
  root->AddComponent<Canvas>();

  GameObject* panel = w.CreateObject("Panel", root);
  auto* prt = panel->AddComponent<RectTransform>();
  // Anchors and pivot share the top-right corner, so the negative offsets move the panel inwards:
  // x 824 to 1264 on a 1280-wide canvas.
  prt->SetAnchors({1, 1}, {1, 1});
  prt->pivot = {1, 1};
  prt->anchoredPosition = {-kMargin, -kMargin};
  prt->sizeDelta = {kPanelWidth, kPanelHeight};
  auto* bg = panel->AddComponent<Image>();
  bg->color = KeyColor(GameGreys::Outline, 0.55f);
  auto* list = panel->AddComponent<VerticalLayoutGroup>();
  list->padding = {14, 14, 10, 10};
  // Row heights 40 + 36 + 28 + 26 + 52 and four gaps of 4 make 198 of the panel's 236; redo this
  // sum before adding a row.
  list->spacing = 4;

  Text* title = AddText(w, panel, "English Title", "Rimrider interface", 32, 40);
  title->shadow = true;
  title->color = KeyColor(GameGreys::UI);
  Text* chinese = AddText(w, panel, "Chinese Text", "你好，世界！界面文字", 28, 36);
  chinese->color = KeyColor(GameGreys::Extra);
  chinese->outlineWidth = 1.5f;
  chinese->outlineColor = KeyColor(GameGreys::Background);
  Text* rich = AddText(w, panel, "Rich Text", "<u>underlined</u>, <color=#3FD0E0>coloured</color>, <link=\"demo\"><u>a link</u></link>", 22, 28);
  rich->color = KeyColor(GameGreys::UI);
  rich->raycastTarget = true;
  rich->onLinkClick.AddListener([](const std::string& id) { Log::Info("demo: link \"" + id + "\" clicked"); });
  Text* typed = AddText(w, panel, "Typed Text", "Typed out over half a second… 逐字显示", 20, 26);
  typed->color = KeyColor(GameGreys::Player);
  typed->TypeOut(0.5f);

  // A button with a label that counts the presses.
  GameObject* row = w.CreateObject("Button Row", panel);
  row->AddComponent<RectTransform>()->sizeDelta = {0, 52};
  GameObject* buttonObj = w.CreateObject("Button", row);
  auto* brt = buttonObj->AddComponent<RectTransform>();
  brt->SetAnchors({0, 0.5f}, {0, 0.5f});
  brt->pivot = {0, 0.5f};
  brt->sizeDelta = {200, 46};
  auto* face = buttonObj->AddComponent<Image>();
  face->color = KeyColor(GameGreys::Enemy);
  auto* button = buttonObj->AddComponent<Button>();
  button->targetGraphic = face;
  GameObject* labelObj = w.CreateObject("Label", buttonObj);
  labelObj->AddComponent<RectTransform>()->Stretch();
  auto* label = labelObj->AddComponent<Text>();
  label->SetText("Press me / 按我");
  label->fontSize = 22;
  label->alignment = TextAlign::Center;
  label->verticalAlignment = TextVerticalAlign::Middle;
  label->color = KeyColor(GameGreys::UI);
  label->raycastTarget = false;
  // Tested on each press: if the label is gone, the press is still counted and logged.
  Ref<Text> labelRef = label;
  // Shared, so copies of the listener raise the same count.
  auto presses = std::make_shared<int>(0);
  button->onClick.AddListener([labelRef, presses] {
    ++*presses;
    Log::Info("demo: button pressed " + std::to_string(*presses));
    if (Text* l = labelRef.get()) l->SetText("Pressed " + std::to_string(*presses) + " / 已按");
  });

  // A label placed in the world, under the row of key greys (map labels are drawn like this).
  GameObject* mapLabel = w.CreateObject("Map Label");
  // No parent, so these are world units: the demo's view reaches down to y -11.25, about one unit
  // below this.
  mapLabel->transform().SetPosition({0, -10.2f, 0});
  auto* wt = mapLabel->AddComponent<WorldText>();
  wt->SetText("World label 地图标签");
  wt->fontSize = 0.9f;
  wt->color = KeyColor(GameGreys::UI);
}

}  // namespace rr::app
