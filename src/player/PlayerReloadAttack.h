// PlayerReloadAttack: the button charges the gun. Every accepted press fires the charge held so
// far (when one is charging) and starts a new one; a charge that reaches `_maxChargeTime` fires
// by itself. The longer the charge, the bigger the bullet: under 0.25 s slow, under 0.5 s
// medium, under 0.75 s fast, else boosted. A ghost's copy has no button and stays idle.
#pragma once

#include "player/PlayerAttack.h"

namespace rr {

class PlayerReloadAttack : public PlayerAttack {
 public:
  static constexpr float MEDIUM_CHARGE = 0.25f;   // seconds of charge for a medium bullet
  static constexpr float FAST_CHARGE = 0.5f;      // ... for a fast one
  static constexpr float BOOSTED_CHARGE = 0.75f;  // ... for a boosted one

  float _maxChargeTime = 1.0f;  // seconds; a full charge fires by itself
  float _currentChargeTime = 0;
  bool _isCharging = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Reset() override;
  void Shoot() override;
  /// A press: fire the charge held so far, then start a new one.
  void ReloadWeapon();

 private:
  int _pressListener = 0;
};

}  // namespace rr
