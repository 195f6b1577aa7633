/*
 * Takes hits off the boss's health and passes the results on to the health bar, the damage total,
 * the sprite's punch, the phase change and the end of the fight. OnStart has to run before the
 * first hit, since it fixes the full health that percentages are measured against.
 */
#include "enemies/BossHP.h"

#include <cstdio>

#include "enemies/FightCalls.h"
#include "fight/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "progress/DataManager.h"
#include "ui/UIController.h"

namespace rr {

namespace {
std::string Percent(float value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(value));
  return buffer;
}
}  // namespace

void BossHP::OnStart() {
  // HP still holds the full health here; TakeDamage lowers it later while maxHp stays.
  maxHp = HP;
  if (IsPhaseBasedBoss()) _currentPhase = 0;
  if (!bossSprite)
    if (GameObject* child = gameObject().FindChild("Sprite")) bossSprite = child->GetComponent<SpriteRenderer>();
  if (auto* ui = Find<UIController>()) ui->SetMaxBossHP(static_cast<float>(HP));
}

std::string BossHP::GetPercentageHPString() const { return Percent(GetPercentageHP()); }

std::string BossHP::GetProgress() const { return Percent(100.0f - GetPercentageHP()); }

void BossHP::TakeDamage(int damage) {
  if (_isDead || _isImmune || damage == 0 || CurrentGameState(world()) == GameState::Inactive) return;
  HP -= damage;
  if (auto* ui = Find<UIController>()) ui->TriggerUIEvent("bossHp", static_cast<float>(HP) / static_cast<float>(maxHp));
  if (auto* data = Find<DataManager>()) data->UpdateDmgDoneTotal(damage);

  // One punch at a time; after the first, only when hitPunch lets hits punch again.
  if (!_punched || (!_punchSequence.active() && hitPunch)) {
    if (SpriteRenderer* sprite = bossSprite.get()) {
      GameObject* placed = &sprite->gameObject();
      // The current scale is taken as the resting one to return to, so a punch starting in the
      // middle of another would leave the sprite at the wrong size.
      Vector3 s = placed->transform().localScale();
      _punchSequence = Tweens::NewSequence();
      _punchSequence.Append(Tweens::ScaleTo(placed, s * punchStr, punchInTime).SetEase(punchInEase))
          .Append(Tweens::ScaleTo(placed, s, punchOutTime).SetEase(punchOutEase));
      _punched = true;
    }
  }

  // At most one phase per hit, even when the hit passes several thresholds.
  if (IsPhaseBasedBoss() && _currentPhase < static_cast<int32_t>(phaseHpValues.size())) {
    float percent = static_cast<float>(HP) / static_cast<float>(maxHp) * 100.0f;
    // The threshold itself does not count: with maxHp 200 and a threshold of 50, HP 100 stays in
    // the phase and HP 99 (49.5%) leaves it. A further threshold already passed waits for the next
    // hit that does damage.
    if (percent < phaseHpValues[static_cast<size_t>(_currentPhase)]) {
      ++_currentPhase;
      FightCalls::SetNextPhaseFromBoss(world());
    }
  }

  if (HP <= 0 && !_isDead) {
    HP = 0;
    // From here on TakeDamage returns at its first line, so the win is announced once.
    _isDead = true;
    FightCalls::SetGameStateOver(world(), /*playerWon=*/true);
  }
}

}  // namespace rr
