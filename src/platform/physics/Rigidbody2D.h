// Rigidbody2D: a body that moves on its own: every fixed step the physics world moves its
// object by `velocity` and turns it by `angularVelocity` (scaled fixed-step time), after the
// components' OnFixedUpdate and before contacts are found, so a velocity set in OnFixedUpdate
// takes effect in the same step. Nothing pushes it: the engine resolves no solid collisions.
// Like colliders, it starts moving at its first-frame call and stops while disabled or inactive.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace rr {

class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  Vector2 velocity;              // world units per second
  float angularVelocity = 0.0f;  // degrees per second, counter-clockwise

  /// True while the physics world moves it.
  bool simulated() const { return _slot >= 0; }

 private:
  friend class PhysicsWorld;
  void OnStart() final;
  void OnEnable() final;
  void OnDisable() final;

  bool _joinable = false;  // OnStart has run: enabling joins at once
  PhysicsWorld* _physics = nullptr;
  int _slot = -1;          // its place in the physics world's body list
};

}  // namespace rr
