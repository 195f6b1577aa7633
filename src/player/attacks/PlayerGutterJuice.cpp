#include "player/attacks/PlayerGutterJuice.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rr {

namespace {
constexpr float kSlowRate = 5;  // per second
}  // namespace

void PlayerGutterJuice::OnStart() {
  rotationSpeed *= static_cast<float>(level);
  rotationSpeedLow *= static_cast<float>(level) * 0.5f;
}

void PlayerGutterJuice::OnUpdate() {
  const float dt = Time::deltaTime();
  if (slowingDown) rotationSpeed += (rotationSpeedLow - rotationSpeed) * std::min(1.0f, kSlowRate * dt);
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + rotationSpeed * dt});
}

}  // namespace rr
