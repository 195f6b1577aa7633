// SingleInstance<T>: the base of the game's single-instance managers. Each World has at most
// one live T: ClaimInstance() registers it in the World's look-up (World::Find<T>()); the
// first one created in a World wins, and a later one destroys its own object (at the end of
// the frame, so the rest of its creation still runs). Two Worlds each have their own.
//
//   class GameManager : public SingleInstance<GameManager> {
//     void OnCreate() override { if (!ClaimInstance()) return; ... }
//   };
//
// Game components reach a manager with Find<GameManager>() (their own World). The static
// `GameManager::_` is a thin alias of World::Current().Find<GameManager>() for code that has
// no World at hand: `GameManager::_->Score()`, `if (!GameManager::_)`, `GameManager* g = GameManager::_`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

template <class T>
class SingleInstance : public Component {
 public:
  /// The current World's live T (nullptr: none, or no World). Holds nothing itself.
  struct CurrentInstance {
    T* get() const { return World::HasCurrent() ? World::Current().Find<T>() : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for
    explicit operator bool() const { return get() != nullptr; }
  };
  static constexpr CurrentInstance _{};

 protected:
  /// Takes the single-instance entry of this World. Returns false, and destroys this object at
  /// the end of the frame, when another live instance holds it.
  bool ClaimInstance() {
    World& w = world();
    T* self = static_cast<T*>(this);
    if (T* holder = w.Find<T>(); holder && holder != self && !holder->isBeingDestroyed()) {
      w.Destroy(&gameObject());
      return false;
    }
    w.Register<T>(self);
    return true;
  }
};

}  // namespace rr
