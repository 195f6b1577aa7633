// OrbitTargeter: an orbiter's reticle. It follows the orbiter, spins, and eases between two
// looks: outside (big, fast spin, invisible) while the ship is away from the orbiter's area,
// inside (scale 1, slower spin, opaque) while the ship's attack aims at the orbiter.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class SpriteRenderer;

class OrbitTargeter : public Component {
 public:
  Ref<SpriteRenderer> sprite;
  Ref<GameObject> orbiter;             // the node it follows
  float _rotSpeed = 1000;              // degrees per second
  float _targetSpeed = 60;             // degrees per second
  Vector3 _targetScale{7, 7, 7};
  float outsideScale = 7;
  float outsideRotationSpeed = 500;    // degrees per second
  float insideRotationSpeed = 200;     // degrees per second
  float _targetAlpha = 0;

  void AcquireTarget();
  void CancelTarget();
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace rr
