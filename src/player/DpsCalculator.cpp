/*
 * Averages the boss's lost health over the time since this component started and keeps the highest
 * average seen. OnStart finds the boss and records its health as the baseline, OnUpdate derives
 * the figures from it, and OnGui writes them into a text object that it builds on first use.
 */
#include "player/DpsCalculator.h"

#include <algorithm>
#include <cstdio>

#include "enemies/BossHP.h"
#include "presentation/GameGreys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {
constexpr int kFontSize = 20;                 // canvas units
constexpr Vector2 kBoxSize{220, 56};          // canvas units
constexpr Vector2 kBoxOffset{-8, -8};         // from the top-right corner, canvas units
constexpr int kSortingOrder = 1000;           // above every HUD canvas
}  // namespace

void DpsCalculator::OnStart() {
  if (!_bossHp)
    if (GameObject* boss = world().FindWithTag("Boss")) _bossHp = boss->GetComponent<BossHP>();
  if (BossHP* hp = _bossHp.get()) maxhp = static_cast<float>(hp->HP);
}

void DpsCalculator::OnUpdate() {
  timePassed += world().time().deltaTime;
  // Damage is the drop from the starting health, not a sum of hits, so a boss that regains health
  // lowers it. With no boss the last damage stays while time runs on, and the average falls.
  if (BossHP* hp = _bossHp.get()) damageDealt = maxhp - static_cast<float>(hp->HP);
  dps = timePassed > 0 ? damageDealt / timePassed : 0;
  peakDps = std::max(peakDps, dps);
}

std::string DpsCalculator::OverlayText() const {
  char buffer[96];
  // The width of 5 counts the point and both decimals and pads with zeros, so 3.5 prints as 03.50.
  std::snprintf(buffer, sizeof buffer, "DPS: %05.2f\nPeak DPS: %05.2f", static_cast<double>(dps),
                static_cast<double>(peakDps));
  return buffer;
}

void DpsCalculator::OnGui() {
  if (!_text) {
    GameObject* root = world().CreateObject("DPS Overlay", &gameObject());
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* box = world().CreateObject("DPS Box", root);
    auto* rt = box->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    // With the pivot and both anchors in the top-right corner, the negative offset moves the whole
    // box 8 units inwards from both edges.
    rt->pivot = {1, 1};
    rt->anchoredPosition = kBoxOffset;
    rt->sizeDelta = kBoxSize;
    auto* back = box->AddComponent<Image>();
    back->color = KeyColor(GameGreys::Background, 0.8f);
    back->raycastTarget = false;
    GameObject* line = world().CreateObject("DPS Text", box);
    line->AddComponent<RectTransform>()->Stretch();
    Text* text = line->AddComponent<Text>();
    text->fontSize = kFontSize;
    text->richText = false;
    text->raycastTarget = false;
    _text = text;
  }
  _text->SetText(OverlayText());
}

}  // namespace rr
