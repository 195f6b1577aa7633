// LaserPowerUp: the orb of the EnergyLaser attack. The attack spawns it opposite the ship; it
// grows in, spins and pulses once every four beats, and the ship (with a movement, not
// dashing) or the ghost running through it gives the ship's beam one level more, after which it
// bursts outward and fades. KillPowerUp (ClearAttacks) shrinks it away and lets the attack send
// another.
#pragma once

#include "platform/core/Object.h"
#include "player/powerups/BasePowerup.h"

namespace rr {

class PlayerMovement;
class SpriteRenderer;

class LaserPowerUp : public Powerups::BasePowerup {
 public:
  static constexpr const char* TEMPLATE = "LaserOrb";

  Ref<SpriteRenderer> sprite, shadow, dashSprite, dashShadow;
  float _spriteAlpha = 1, _shadowAlpha = 0.5f;
  float rotSpeed = 300;        // degrees per second
  float _rotSpeed = 0;
  float pulseTimer = 2;        // seconds between pulses (set from BPM)
  float _pulseT = 0;
  float _pulse = 1;
  float pulseDamp = 4;         // per second
  Vector3 _scale{1, 1, 1};
  Ref<PlayerMovement> playerMovement;
  float BPM = 120;
  float pulseStrenght = 0.5f;
  bool _picked = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactStay(Collider2D& other) override { OnTrigger(other); }
  void OnTrigger(Collider2D& other) override;
  void KillPowerUp() override;

  static void RegisterTemplate();

 private:
  void Collect(GameObject& ship);
};

}  // namespace rr
