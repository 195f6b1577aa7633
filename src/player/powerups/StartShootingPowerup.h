// StartShootingPowerup: the "StartShooting" power-up, the fight's opening pick-up, a glowing
// circle. Touching it (dashing or not) gives the ship its attack, takes its speed away, shows
// the boss's health bar and starts the timeline's clock; then it is gone.
//
// With a `trail`, it rides the road that far behind the ship until the ship first turns, and
// stays where it was from then on: a ship that never turns never meets it. With a `hint`, the
// boss text of that key shows again every `hintEvery` seconds until the pick-up is taken.
#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "player/MovementTypes.h"
#include "player/powerups/BasePowerup.h"

namespace rr {
class PlayerMovement;
}

namespace rr::Powerups {

class StartShootingPowerup : public BasePowerup {
 public:
  static constexpr float HINT_TIME = 3.5f;    // seconds a repeated hint shows
  static constexpr float RADIUS = 0.6f;       // world units, the circle and its trigger
  static constexpr float GLOW_SCALE = 1.8f;   // the glow's size, times RADIUS
  static constexpr float GLOW_ALPHA = 0.35f;
  static constexpr float PULSE_TIME = 0.6f;   // seconds of one swell of the glow

  float rotationSpeed = 40;  // degrees per second
  float trail = 0;           // world units behind the ship until the ship turns (0: stays put)
  std::string hint;          // boss text key repeated until taken (empty: none)
  float hintEvery = 6;       // seconds

  void OnTrigger(Collider2D& other) override;
  void KillPowerUp() override { ShrinkAndDestroy(); }
  void OnStart() override;
  void OnUpdate() override;
  static void RegisterMove();

 private:
  Routine RepeatHint();
  /// Its perimeter angle `trail` behind the ship.
  float TrailingAngle() const;

  bool _taken = false;
  bool _trailing = false;
  PlayerDirection _startDirection = PlayerDirection::Left;
  Ref<PlayerMovement> _ship;
};

}  // namespace rr::Powerups
