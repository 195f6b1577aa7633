// RotateWithPlayer: an arena decoration that turns about z in the direction the ship runs,
// easing toward `maxSpeed` degrees per second each time the ship turns.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class PlayerMovement;

class RotateWithPlayer : public Component {
 public:
  static constexpr float EASE_RATE = 2.0f;  // lerp factor per second toward the target speed

  float maxSpeed = 100;          // degrees per second
  Ref<PlayerMovement> player;    // the ship's movement (authored)
  float currentSpeed = 0;        // degrees per second
  float targetSpeed = 300;       // overwritten every frame

  void OnUpdate() override;
};

}  // namespace rr
