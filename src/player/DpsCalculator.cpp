#include "player/DpsCalculator.h"

#include <algorithm>
#include <cstdio>

#include "enemies/BossHP.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "player/DevReadout.h"

namespace rr {

namespace {
constexpr Vector2 kBoxSize{220, 56};          // canvas units
constexpr Vector2 kBoxOffset{-8, -8};         // from the top-right corner, canvas units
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
  if (!_text) _text = DevReadout::Box(*this, "DPS", kBoxSize, kBoxOffset);
  _text->SetText(OverlayText());
}

}  // namespace rr
