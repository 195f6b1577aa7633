// StartShootingPowerup: the "StartShooting" power-up, the fight's opening pick-up. Touching it
// (dashing or not) gives the ship its attack, takes its speed away, shows the boss's health bar
// and starts the timeline's clock; then it is gone.
#pragma once

#include "player/powerups/BasePowerup.h"

namespace rr::Powerups {

class StartShootingPowerup : public BasePowerup {
 public:
  float rotationSpeed = 40;  // degrees per second

  void OnTrigger(Collider2D& other) override;
  void KillPowerUp() override { ShrinkAndDestroy(); }
  void OnStart() override;
  void OnUpdate() override;
  static void RegisterMove();

 private:
  bool _taken = false;
};

}  // namespace rr::Powerups
