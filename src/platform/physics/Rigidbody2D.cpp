/*
 * Joins the physics world's body list on start and on each later enable, and leaves it on disable;
 * enabling before OnStart does nothing.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/core/World.h"

namespace rr {

void Rigidbody2D::OnStart() {
  _joinable = true;
  _physics = &world().Service<PhysicsWorld>();
  _physics->Add(*this);
}

void Rigidbody2D::OnEnable() {
  if (!_joinable) return;
  _physics = &world().Service<PhysicsWorld>();
  _physics->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (_physics) _physics->Remove(*this);
}

}  // namespace rr
