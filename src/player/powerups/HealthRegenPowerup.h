// HealthRegenPowerup: the "HpRegen" power-up. A waiting icon the ship activates by touching it;
// the zone then grows to `radius`, and staying inside it for `rechargeTimeRequired` seconds
// (while the health may heal and is not full) heals one hit point, after which the zone goes.
// The charge decays, rather than resets, while the ship is away or may not heal; the zone
// shrinks by up to `sizeLoss` as it charges. The HUD is teased while charging
// ("playerHpTeaseStart" / "playerHpTeaseStop"), the HP background blinks at full health, and an
// idle hum plays while inside. Ends with the fight, by expiry, or an untouched icon's despawn.
#pragma once

#include "platform/audio/AudioManager.h"
#include "platform/draw/Palette.h"
#include "presentation/GameGreys.h"
#include "player/powerups/BasePowerup.h"

namespace rr {
class BoxCollider2D;
class PlayerHP;
class PlayerMovement;
}  // namespace rr

namespace rr::Powerups {

class HealthRegenPowerup : public BasePowerup {
 public:
  static constexpr const char* HEALING_CUE = "KAV_SFX_PickupHealthIdle";
  static constexpr float RECHARGE_SNAP = 0.01f;  // seconds of charge taken as none
  static constexpr float RECHARGE_DECAY = 5;     // share of the charge lost per second away

  float _activeTime = 0, _inactiveTime = 0;  // seconds
  bool _activated = false, _completed = false, _isDeactivating = false;
  Ref<GameObject> _inactiveIcon;
  float _rechargeTimeSpent = 0;              // seconds
  bool _disappearBlink = false;
  bool _playerInsideCircle = false;
  Ref<BoxCollider2D> _collider;
  Ref<GameObject> _player;
  Ref<PlayerMovement> _playerMovement;
  Ref<PlayerHP> _playerHP;
  Ref<SpriteRenderer> _hpBackground;
  float inactiveTimeToDespawn = 6;           // seconds (assets/player/powerups.json)
  float rechargeTimeRequired = 2;            // seconds inside for one hit point
  Ref<SpriteRenderer> outline;
  Color dashColor = KeyColor(GameGreys::Outline);
  Color _defaultOutlineColor;
  float outlineRotationSpeed = 45;           // degrees per second
  float iconRotationSpeed = 90;              // degrees per second
  float sizeLoss = 0.35f;                    // share of the size lost over a full charge
  SoundHandle _healingSound;

  void ActivatePowerup(GameObject* other);
  void PlayerEnterZone();
  void PlayerLeaveZone();
  void ApplyHeal();
  void KillPowerUp() override;
  bool EndsWithFight() const override { return true; }
  void OnTrigger(Collider2D& other) override { Touch(other); }
  void OnContactStay(Collider2D& other) override { Touch(other); }
  void OnContactEnd(Collider2D& other) override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static void RegisterMove();

 private:
  void Touch(Collider2D& other);
  void StartBackgroundBlink();
  void StopBackgroundBlink();
  void RaiseTease(const char* event);
  void StopHealingSound();
  Sequence _backgroundBlink;
  bool _shrinking = false;
};

}  // namespace rr::Powerups
