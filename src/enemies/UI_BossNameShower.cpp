/*
 * Rebuilds the strip's rectangle from its insets every frame, so the first-time slide only has to
 * tween left.
 */
#include "enemies/UI_BossNameShower.h"

#include "fight/FightInterfaces.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {
constexpr float kRestingLeft = 14;  // canvas units
}  // namespace

void UI_BossNameShower::OnStart() {
  if (!rect) rect = gameObject().GetComponent<RectTransform>();
  if (auto* first = Find<FirstTimeSource>(); first && first->GetFirstTime()) {
    left = FIRST_TIME_LEFT;
    Tweens::FloatTo(this, [this] { return left; }, [this](float v) { left = v; }, kRestingLeft, SLIDE_TIME);
  }
}

void UI_BossNameShower::OnUpdate() {
  RectTransform* r = rect.get();
  if (!r) return;
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  // The anchors sit on the parent's edges, so sizeDelta is relative to the parent's size: left 14
  // and right 0 give a strip 14 narrower, shifted 7 to the right.
  r->anchoredPosition = {(left - right) * 0.5f, static_cast<float>(yPos)};
  r->sizeDelta = {-(left + right), static_cast<float>(yPos)};
}

}  // namespace rr
