// AttackSpeedPowerup: the "AttackSpeed" power-up. A waiting icon (child "InactiveIcon") that
// the ship activates by touching it; the zone then grows to `radius` and, while the ship is
// inside (its ActiveTrigger child), every shot of the ship's attack is fast. It lasts
// `activeTime` seconds once active (blinking in its last fifth), an untouched icon
// `inactiveTimeToDespawn`; it ends with the fight too. The outline spins faster while active.
#pragma once

#include "player/powerups/BasePowerup.h"

namespace rr {
class CircleCollider2D;
}

namespace rr::Powerups {

class AttackSpeedPowerup : public BasePowerup {
 public:
  static constexpr const char* PICKUP_CUE = "KAV_SFX_PickupAttackSpeed_01";
  static constexpr float DYING_OUTLINE_SPEED = 500;  // degrees per second

  float _activeTime = 0, _inactiveTime = 0;  // seconds
  bool _activated = false, _isDeactivating = false;
  Ref<GameObject> _inactiveIcon;
  Ref<CircleCollider2D> _collider;
  Ref<GameObject> _player;
  float _outlineRotationSpeed = 0, _targetOutlineRotationSpeed = 0;  // degrees per second
  float inactiveTimeToDespawn = 6;           // seconds (assets/player/powerups.json)
  float outlineRotationSpeedInactive = 40;   // degrees per second
  float outlineRotationSpeedActive = 160;    // degrees per second
  float outlineRotationAcceleration = 60;    // degrees per second squared
  Ref<SpriteRenderer> outline;
  float iconRotationSpeed = 90;              // degrees per second
  bool _disappearBlink = false;

  void ActivatePowerup(GameObject* other);
  void PlayerEnterZone();
  void PlayerLeaveZone();
  bool IsActivated() const { return _activated; }
  void KillPowerUp() override;
  bool EndsWithFight() const override { return true; }
  void OnTrigger(Collider2D&) override {}

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static void RegisterMove();

 private:
  bool _playerInside = false;
};

}  // namespace rr::Powerups
