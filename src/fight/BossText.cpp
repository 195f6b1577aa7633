#include "fight/BossText.h"

#include "fight/FightInterfaces.h"
#include "fight/MoveRegistry.h"
#include "platform/core/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/Palette.h"
#include "presentation/GameGreys.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {
constexpr Vector2 kTextSize{900, 56};  // canvas units of the reference screen
constexpr float kFontSize = 30;        // canvas units
}  // namespace

void BossText::OnStart() {
  EnemyAttack::OnStart();
  // Centred, just above the player's health bar: anchored as the bar is (both live in
  // screen-sized groups of the HUD), its bottom edge ROW_GAP above the bar's top edge.
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    float y = rt->anchoredPosition.y;
    if (GameObject* bar = world().FindWithTag("UI/PlayerHP"))
      if (auto* barRect = bar->GetComponent<RectTransform>()) {
        rt->SetAnchors(barRect->anchorMin, barRect->anchorMax);
        y = barRect->anchoredPosition.y + (1 - barRect->pivot.y) * barRect->rect().height() + ROW_GAP +
            rt->pivot.y * rt->rect().height();
      }
    rt->anchoredPosition = {0, y};
  }
  if (Text* display = textDisplay.get()) {
    Ref<Text> shown = display;
    localizedText.onStringChanged = [shown](const std::string& s) {
      if (shown) shown->SetText(s);
    };
  }
  localizedText.Bind({TABLE, text});

  Image* back = background.get();
  Text* display = textDisplay.get();
  if (back) back->color.a = 0;
  if (display) display->color.a = 0;
  _sequence = Tweens::NewSequence();
  if (back) {
    _sequence.Insert(0, Tweens::FadeTo(back, BACKGROUND_ALPHA, FADE_IN_TIME));
    _sequence.Insert(activeTime, Tweens::FadeTo(back, 0.0f, FADE_OUT_TIME));
  }
  if (display) {
    _sequence.Insert(0, Tweens::FadeTo(display, 1.0f, FADE_IN_TIME));
    _sequence.Insert(activeTime, Tweens::FadeTo(display, 0.0f, FADE_OUT_TIME));
  }
  Ref<GameObject> self = &gameObject();
  _sequence.InsertCallback(activeTime + FADE_OUT_TIME, [self] {
    if (self) Destroy(self.get());
  });
}

GameObject* BossText::HudRoot(World& world) {
  for (HudRootMarker* m : world.FindObjectsOfType<HudRootMarker>(true))
    if (auto* c = dynamic_cast<Component*>(m)) return &c->gameObject();
  return nullptr;
}

BossText* BossText::Show(World& world, const std::string& key, float seconds) {
  const Template* t = Templates::Find("BossText");
  if (!t) return nullptr;
  GameObject* instance = Instantiate(*t, nullptr);
  instance->SetActive(false);
  if (GameObject* hud = HudRoot(world)) instance->SetParent(hud, true);
  instance->transform().SetLocalScale(Vector3::one());
  auto* shown = instance->GetComponent<BossText>();
  if (!shown) {
    world.Destroy(instance);
    return nullptr;
  }
  shown->text = key;
  shown->activeTime = seconds;
  instance->SetActive(true);
  return shown;
}

void BossText::KillAttack(KilledFrom) {
  // Stopped first, so no fade or removal callback is left to run for the object destroyed next.
  _sequence.Kill();
  world().Destroy(&gameObject());
}

void BossText::BuildTemplate(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = kTextSize;
  auto* back = root.AddComponent<Image>();
  back->color = KeyColor(GameGreys::Background);
  back->raycastTarget = false;
  GameObject* line = root.world().CreateObject("Text", &root);
  line->AddComponent<RectTransform>()->Stretch();
  Text* t = line->AddComponent<Text>();
  t->fontSize = kFontSize;
  t->alignment = TextAlign::Center;
  t->color = KeyColor(GameGreys::UI);
  t->raycastTarget = false;
  auto* move = root.AddComponent<BossText>();
  move->textDisplay = t;
  move->background = back;
}

void BossText::RegisterMove() {
  MoveRegistry::Register<"BossText", BossText>({"BossText", [](GameObject& root) { BuildTemplate(root); }});
}

}  // namespace rr
