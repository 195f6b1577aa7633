/*
 * Eases a turning speed toward the ship's direction times maxSpeed and adds it to the z angle.
 */
#include "enemies/RotateWithPlayer.h"

#include "platform/base/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"

namespace rr {

void RotateWithPlayer::OnUpdate() {
  PlayerMovement* p = player.get();
  if (!p) return;
  float dt = world().time().deltaTime;
  targetSpeed = maxSpeed * static_cast<float>(static_cast<int>(p->direction));
  // At 60 frames per second each frame closes 2/60 of the gap.
  currentSpeed = Mathf::Lerp(currentSpeed, targetSpeed, EASE_RATE * dt);
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + currentSpeed * dt});
}

}  // namespace rr
