#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/World.h"

namespace rr {

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == _offset) return;
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_physics && _slot >= 0) _physics->Refilter(*this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return _physics && _slot >= 0 && _physics->ColliderContains(*this, worldPoint);
}

void Collider2D::ShapeChanged() {
  if (_physics && _slot >= 0) _physics->Reshape(*this);
}

namespace {
// Frames after its creation from which a collider that was never started joins when enabled:
// components made in the same frame have had their first-frame call by then.
constexpr long kFramesUntilSiblingsStarted = 2;
}  // namespace

void Collider2D::OnCreate() { _createdFrame = world().time().frameCount; }

void Collider2D::OnStart() {
  _joinable = true;
  _physics = &world().Service<PhysicsWorld>();
  _physics->Add(*this);
}

void Collider2D::OnEnable() {
  if (!_joinable && world().time().frameCount >= _createdFrame + kFramesUntilSiblingsStarted) _joinable = true;
  if (_joinable) {
    _physics = &world().Service<PhysicsWorld>();
    _physics->Add(*this);
  }
}

void Collider2D::OnDisable() {
  if (_physics) _physics->Remove(*this);
}

}  // namespace rr
