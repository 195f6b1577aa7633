/*
 * Turns hit-point events into animations on a row of modules. Scan rereads the modules' `isActive`
 * flags and leaves the count and the two boundary modules in fields, so UpdateDisplayedHp and both
 * tease methods run it before they choose a module. Show, Hide and HideFast move the row through
 * Slide, and `_hidden` keeps a second call in the same direction from moving it again. BuildRow
 * creates the modules when the registered template is instantiated.
 */
#include "player/hud/UI_PlayerHP.h"

#include <optional>
#include <string>

#include "fight/FightInterfaces.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerHealthData.h"
#include "player/hud/UI_PlayerHealthModule.h"
#include "presentation/GameGreys.h"

namespace rr {

void UI_PlayerHP::OnStart() {
  // Without a FirstTimeSource the fight does not count as the first, and the row stays visible.
  const FirstTimeSource* data = Find<FirstTimeSource>();
  bool firstFight = data && data->GetFirstTime();
  if (!firstFight) return;  // shown as it stands
  // The very first fight: hidden below until "playerHpShow".
  for (GameObject* child : gameObject().children()) {
    auto* r = child->GetComponent<RectTransform>();
    // The same distance that Show adds later, so a slot resting at 0 waits at -300 and returns to
    // 0.
    if (r) r->anchoredPosition.y -= SLIDE;
  }
  _hidden = true;
}

// A pointer keeps its old value when the walk meets no module of its kind. With a full row
// `_lastInactiveModule` may still name the point regained last, which is why callers compare the
// count with the row's size before using it.
void UI_PlayerHP::Scan() {
  _activeCount = 0;
  for (const Ref<UI_PlayerHealthModule>& ref : healthModules) {
    UI_PlayerHealthModule* m = ref.get();
    if (!m) continue;
    if (m->isActive) {
      ++_activeCount;
      _lastActiveModule = m;
    } else {
      _lastInactiveModule = m;
      break;
    }
  }
}

void UI_PlayerHP::UpdateDisplayedHp(int hp) {
  Scan();
  if (hp < _activeCount) {
    // Deactivate clears `isActive` at once, so the next event's Scan already counts one fewer
    // while the loss is still playing.
    if (UI_PlayerHealthModule* m = _lastActiveModule.get()) m->Deactivate();
  } else if (hp > _activeCount) {
    if (_activeCount < static_cast<int>(healthModules.size()))
      if (UI_PlayerHealthModule* m = _lastInactiveModule.get()) m->Activate();
  } else if (UI_PlayerHealthModule* m = _lastActiveModule.get()) {
    // An unchanged count fades out the no-heal image, which ends a blink begun by TeaseHpRegen.
    m->RegenNotPossibleStop();
  }
}

void UI_PlayerHP::TeaseHpRegen() {
  // Cleared so that both pointers can come only from the scan that follows.
  _lastActiveModule = nullptr;
  _lastInactiveModule = nullptr;
  Scan();
  if (_activeCount < static_cast<int>(healthModules.size())) {
    // The `regenTease` test keeps a repeated event from restarting a tease that is under way.
    if (UI_PlayerHealthModule* m = _lastInactiveModule.get(); m && !m->regenTease) m->TeaseRegen();
  } else if (UI_PlayerHealthModule* m = _lastActiveModule.get()) {
    m->RegenNotPossibleStart();
  }
}

void UI_PlayerHP::TeaseHpRegenStop() {
  Scan();
  if (_activeCount < static_cast<int>(healthModules.size())) {
    // Only a module still teasing is told of the failure. After a heal that landed, Activate has
    // cleared the flag and the scan names the next lost point, so nothing happens.
    if (UI_PlayerHealthModule* m = _lastInactiveModule.get(); m && m->regenTease) m->RegenFailed();
  } else if (UI_PlayerHealthModule* m = _lastActiveModule.get()) {
    m->RegenNotPossibleStop();
  }
}

void UI_PlayerHP::Slide(float dy, bool hiding, bool fast) {
  const auto& children = gameObject().children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto* r = children[i]->GetComponent<RectTransform>();
    if (!r) continue;
    Vector2 to = r->anchoredPosition + Vector2(0, dy);
    float index = static_cast<float>(i);
    if (fast) {
      Log::Info("UI_PlayerHP: " + children[i]->name() + " to " + std::to_string(to.x) + ", " + std::to_string(to.y));
      r->anchoredPosition = to;
      continue;
    }
    // The slots are staggered from opposite ends: hiding takes 0.3, 0.4 and 0.5 s for the first
    // three, showing 0.7, 0.55 and 0.4 s, so of these the rightmost arrives first.
    float seconds = hiding ? 0.3f + 0.1f * index : 0.7f - 0.15f * index;
    Tween t = Own(Tweens::AnchorPosTo(r, to, seconds).SetEase(Ease::OutBack));
    // On real time, the row still leaves when game time is slowed or stopped.
    if (hiding) t.SetRealtime(true);
  }
}

void UI_PlayerHP::Show() {
  // Set ahead of the `_hidden` test, so a row that is in place but transparent becomes visible
  // too.
  if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->alpha = 1;
  if (!_hidden) return;
  _hidden = false;
  Slide(SLIDE, false, false);
}

void UI_PlayerHP::Hide() {
  if (_hidden) return;
  // The flag flips now although the slide waits, so a second Hide in the same frame schedules
  // nothing.
  _hidden = true;
  // At the end of the frame: what this frame's events did to the row is seen first.
  DelayedCall(0, [this] { Slide(-SLIDE, true, false); }, true);
}

void UI_PlayerHP::HideFast() {
  if (_hidden) return;
  _hidden = true;
  Slide(-SLIDE, true, true);
}

void UI_PlayerHP::Dash(bool dashing) {
  for (const Ref<UI_PlayerHealthModule>& m : healthModules)
    if (m) m->Dash(dashing);
}

namespace {
constexpr Vector2 kModuleSize{26, 26};   // interface units
constexpr float kModuleGap = 10;         // between modules
constexpr float kFaceInset = 6;          // the foreground inside the background

RectTransform* Box(GameObject& parent, const char* name, Vector2 size) {
  GameObject* o = parent.world().CreateObject(name, &parent);
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = size;
  return r;
}

Image* Paint(RectTransform* r, KeyGrey grey, float alpha = 1) {
  auto* image = r->gameObject().AddComponent<Image>();
  image->color = KeyColor(grey, alpha);
  image->raycastTarget = false;
  return image;
}

void BuildRow(GameObject& root, int hitPoints) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->Stretch();
  root.AddComponent<CanvasGroup>();
  auto* row = root.AddComponent<UI_PlayerHP>();
  for (int i = 0; i < hitPoints; ++i) {
    RectTransform* slot = Box(root, "Slot", kModuleSize);
    // The row is centred on its place.
    float fromCentre = static_cast<float>(i) - 0.5f * static_cast<float>(hitPoints - 1);
    // With 3 hit points `fromCentre` runs -1, 0, 1 and the slots stand at x = -36, 0 and 36.
    slot->anchoredPosition = {fromCentre * (kModuleSize.x + kModuleGap), 0};
    // The module is a child of the slot: Slide moves the slot while the module animates its own
    // position, so the two motions add up instead of overwriting each other.
    RectTransform* module = Box(slot->gameObject(), "Health Module", kModuleSize);
    auto* m = module->gameObject().AddComponent<UI_PlayerHealthModule>();
    RectTransform* active = Box(module->gameObject(), "Active", kModuleSize);
    m->activeModule = &active->gameObject();
    m->activeBackground = Paint(active, GameGreys::Background);
    // Starts transparent; the module's Dash raises the alpha.
    m->activeBackgroundDashing = Paint(Box(active->gameObject(), "Dashing", kModuleSize), GameGreys::Player, 0);
    m->activeForeground =
        Paint(Box(active->gameObject(), "Foreground", kModuleSize - Vector2(kFaceInset, kFaceInset)), GameGreys::UI);
    RectTransform* inactive = Box(module->gameObject(), "Inactive", kModuleSize);
    m->inactiveModule = &inactive->gameObject();
    m->inactiveBackground = Paint(inactive, GameGreys::Outline);
    m->inactiveBackgroundDashing = Paint(Box(inactive->gameObject(), "Dashing", kModuleSize), GameGreys::Player, 0);
    // Matches the module's initial `isActive`, which is true.
    inactive->gameObject().SetActive(false);
    m->hpUpImpossible = Paint(Box(module->gameObject(), "No Heal", kModuleSize * 0.5f), GameGreys::Extra, 0);
    row->healthModules.push_back(m);
  }
}
}  // namespace

// When loading fails, the default record's `maxHp` is used, so the row can still be built.
int UI_PlayerHP::AuthoredHitPoints() {
  std::string error;
  std::optional<PlayerHealthData> data = PlayerHealthData::Load(Paths::Asset(PlayerHealthData::FILE), &error);
  return data ? data->maxHp : PlayerHealthData{}.maxHp;  // the health reports a broken file
}

void UI_PlayerHP::RegisterTemplate(int hitPoints) {
  // The count is captured by value, so every row made from this registration has the same number
  // of modules.
  Templates::Register({TEMPLATE, [hitPoints](GameObject& root) { BuildRow(root, hitPoints); }});
}

}  // namespace rr
