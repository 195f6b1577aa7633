// BossHP: the boss's hit points. Damage reaches the boss only through TakeDamage (the player's
// bullets, laser, gutters and juggle balls, and the Win move); every counted hit raises the
// UI event "bossHp" with the new fraction, adds to the player's damage statistic, punches the
// boss sprite (one punch at a time), advances at most one phase when the health falls below
// the next threshold, and the first hit that reaches 0 wins the fight, once.
//
// Nothing counts while the boss is dead or immune (an orbiter shield is up), for a damage of 0,
// or while the game state is Inactive. The values per boss (HP, thresholds, punch) are the
// level's; the punch defaults are below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {

class SpriteRenderer;

class BossHP : public Component {
 public:
  int32_t maxHp = 0;                  // HP at the start of the fight (copied on the first frame)
  int32_t HP = 100;                   // current hit points (authored per boss)
  float punchStr = 0.8f;              // scale factor of the hit punch
  bool hitPunch = true;               // later hits punch again once a punch has ended
  Easing punchInEase{Ease::OutQuad};  // the shrink step
  float punchInTime = 0.15f;          // seconds
  Easing punchOutEase{Ease::OutQuad}; // the restore step
  float punchOutTime = 0.05f;         // seconds
  bool _isDead = false;
  bool _isImmune = false;
  std::vector<float> phaseHpValues;   // thresholds, percent of maxHp, in phase order
  int32_t _currentPhase = 0;          // the next threshold to test
  Sequence _punchSequence;
  bool _punched = false;              // a punch has been built (the handle was set once)
  Ref<SpriteRenderer> bossSprite;     // the punched sprite (the boss's child "Sprite" when unset)

  void TakeDamage(int damage);
  float GetNormalizedHP() const { return static_cast<float>(HP) / static_cast<float>(maxHp); }
  float GetPercentageHP() const { return GetNormalizedHP() * 100.0f; }
  /// "45.50%".
  std::string GetPercentageHPString() const;
  /// 100 − percentage, the same way ("54.50%").
  std::string GetProgress() const;
  bool IsDead() const { return HP <= 0; }
  int32_t GetCurrentPhase() const { return _currentPhase; }
  bool IsPhaseBasedBoss() const { return !phaseHpValues.empty(); }
  void SetImmune(bool immune) { _isImmune = immune; }

  void OnStart() override;
};

}  // namespace rr
