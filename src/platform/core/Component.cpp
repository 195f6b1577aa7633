/*
 * Links a component to its game object and World: switching it on or off, running its routines,
 * tying tweens to its lifetime. Almost everything goes through the owner pointer that
 * GameObject::Attach sets, so none of it works in a constructor. The enabled flag lives here, and
 * the World hears of a change only while the object is active.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenService.h"

namespace rr {

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }

void Component::SetEnabled(bool on) {
  if (_enabled == on) return;
  _enabled = on;
  if (_destroyed || !_gameObject->activeInHierarchy()) return;
  if (on) world().Activate(*this);
  else world().Deactivate(*this);
}

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->activeInHierarchy(); }

bool Component::isBeingDestroyed() const {
  if (destroyPending()) return true;
  // Walks up the parents, since a pending ancestor counts even when this object's own flag is
  // unset.
  for (const GameObject* g = _gameObject; g; g = g->parent())
    if (g->destroyPending()) return true;
  return false;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Routine not started: " + _gameObject->name() + " is inactive or its component disabled");
    return {};
  }
  return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto s = handle.state();
  // Ignores another component's routine, and keeps a finished one from being counted down twice.
  if (s && s->owner == this && !s->done) {
    s->done = true;
    --_routineCount;
  }
}

void Component::StopAllRoutines() {
  if (_routineCount > 0) world().StopRoutines(*this);
}

Tween Component::Own(Tween t) {
  t.SetOwner(this);
  return t;
}

Sequence Component::Own(Sequence s) {
  s.SetOwner(this);
  return s;
}

Tween Component::DelayedCall(float seconds, std::function<void()> fn, bool realtime) {
  return Own(world().Service<TweenService>().DelayedCall(seconds, std::move(fn), realtime));
}

void Component::RegisterSlot(size_t slot, void* instance, const char* mangledType) {
  world().RegisterSlot(slot, instance, this, mangledType);
}

}  // namespace rr
