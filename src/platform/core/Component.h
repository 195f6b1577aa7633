// Component: a piece of behaviour attached to a GameObject, with the hooks the World calls.
//
// Lifecycle, in order (the World guarantees it; tests/platform/core/engine_core_test.cpp checks it):
//   OnCreate    once, when the object is first active (right away, or after a template has
//               finished building the whole tree it belongs to)
//   OnEnable    every time it becomes enabled on an active object (after OnCreate the first time)
//   OnStart     once, in the first-frame phase before its first OnUpdate (a component created
//               mid-frame gets it in the next frame's first-frame phase)
//   OnFixedUpdate / OnUpdate / OnLateUpdate and contacts, every frame while enabled and active
//   OnDisable   when disabled or its object deactivated; also before destruction
//   OnDestroy   once, at the end of the frame in which it (or its object) was destroyed
// Constructors stay trivial: set-up belongs in OnCreate / OnStart.
//
// Timed routines (Routine.h) belong to a component: disabling, deactivating or destroying the
// owner stops them. Tweens and delayed calls whose callbacks touch a component are started
// through it (Own, DelayedCall): they die with it, at the end of the frame of its destruction,
// so no callback of theirs ever reaches a freed component.
//
// Shared things are reached through the World's look-up: a manager registers itself (or an
// interface it implements) with RegisterAs<T>() in OnCreate, and anyone asks Find<T>(), which
// also answers the engine services already created. The entry goes when the component is
// freed (the end of the frame of its destruction, a scene switch, the World's end).
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeSlot.h"
#include "platform/tween/Tween.h"

namespace rr {

class GameObject;
class Transform;
class World;
class Collider2D;

/// The kinds of component that the interface's per-frame walks (layout, drawing, the hit test)
/// look for on every element: each of these classes marks itself in its constructor, and
/// GameObject::GetComponent<T> for exactly such a T tests the mark instead of a dynamic_cast.
/// A class marked so says which it is with `kKind` and `KindClass` (see FoundByKind).
enum class ComponentKind : uint8_t {
  None = 0,
  RectTransform = 1 << 0,
  Canvas = 1 << 1,
  CanvasGroup = 1 << 2,
  LayoutGroup = 1 << 3,
  Graphic = 1 << 4,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return _enabled; }
  /// Enables or disables this component (no effect when unchanged).
  void SetEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Destroyed, or on an object destroyed (itself or an ancestor): freed at the end of the frame.
  bool isBeingDestroyed() const;
  /// Its OnDestroy has run: it is freed at the end of this frame, and no longer found.
  bool destroyed() const { return _destroyed; }
  /// Whether this component is of a marked kind (ComponentKind).
  bool isKind(ComponentKind k) const { return (_kinds & static_cast<uint8_t>(k)) != 0; }
  /// Whether it is of any marked kind.
  bool hasKind() const { return _kinds != 0; }

  // Timed routines.
  /// Starts a routine owned by this component; it runs at once up to its first wait. Refused
  /// (with a warning) while the component is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Tweens and delayed calls owned by this component: they die when it is destroyed (killed at
  // the end of the frame of its destruction, OnKill included), besides dying with their
  // target; KillTarget still finds them by their target only. A component already being
  // destroyed gets its tween killed at once, with a warning.
  /// Makes this component an owner of `t` (a tween in a sequence takes its sequence along).
  Tween Own(Tween t);
  Sequence Own(Sequence s);
  /// Calls `fn` after `seconds` of scaled time (or real time), unless this component is
  /// destroyed first.
  Tween DelayedCall(float seconds, std::function<void()> fn, bool realtime = false);

  // The World's look-up.
  /// Registers this component as its World's T (its own class, or an interface or base it
  /// implements); see World::Register. A component may register under several types; every
  /// entry goes when it is freed.
  template <class T>
  void RegisterAs() {
    using U = std::remove_cv_t<T>;
    // Which class this component is, is known only at run time: T must be one it can be.
    static_assert(std::is_polymorphic_v<U>, "RegisterAs<T>: T is a component class or an interface of one");
    U* self = dynamic_cast<U*>(this);
    assert(self && "RegisterAs<T>: this component is not a T");
    RegisterSlot(TypeSlot<T>(), self, typeid(T).name());
  }
  /// Shorthand for world().Find<T>().
  template <class T>
  T* Find() const {
    const typename DependentWorld<T>::type& w = world();
    return w.template Find<T>();
  }

  // Engine-called hooks (see the lifecycle above).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  /// Immediate-mode debug pass, after drawing (debug overlays).
  virtual void OnGui() {}
  virtual void OnContactStart(Collider2D& /*other*/) {}
  virtual void OnContactStay(Collider2D& /*other*/) {}
  virtual void OnContactEnd(Collider2D& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// OnStart has run.
  bool started() const { return _started; }

 protected:
  /// Marks this component as of kind `k` (the constructors of the marked classes call it).
  void MarkKind(ComponentKind k) { _kinds |= static_cast<uint8_t>(k); }

 private:
  friend class GameObject;
  friend class World;
  // Defers the use of World (incomplete here) to the point where Find<T> is instantiated.
  template <class T>
  struct DependentWorld {
    using type = World;
  };
  void RegisterSlot(size_t slot, void* instance, const char* mangledType);
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _created = false;       // OnCreate has run
  bool _started = false;       // OnStart has run
  bool _startQueued = false;   // waiting in the World's first-frame queue
  bool _enabledCalled = false; // OnEnable ran without a matching OnDisable
  bool _destroyed = false;     // OnDestroy has run; freed at the end of the frame
  int _routineCount = 0;       // live routines owned by this component
  bool _registered = false;    // holds (or held) an entry of its World's look-up
  uint8_t _kinds = 0;          // ComponentKind bits of its class and bases
};

/// T is a class marked with a ComponentKind of its own (not one inherited from a marked base:
/// an Image is a Graphic, but not every Graphic is an Image).
template <class T>
concept FoundByKind = requires {
  typename T::KindClass;
  { T::kKind } -> std::convertible_to<ComponentKind>;
} && std::is_same_v<typename T::KindClass, std::remove_cv_t<T>>;

}  // namespace rr
