// SingleInstance<T>: the base of the game's single-instance managers. The live instance is
// kept in the static field `_`; the first one created wins, and a later one destroys its own
// object (at the end of the frame, so the rest of its creation still runs).
//
//   class GameManager : public SingleInstance<GameManager> {
//     void OnCreate() override { if (!ClaimInstance()) return; ... }
//   };
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

template <class T>
class SingleInstance : public Component {
 public:
  /// The live instance, or nullptr.
  static inline T* _ = nullptr;

  ~SingleInstance() override {
    if (_holder == this) {
      _holder = nullptr;
      _ = nullptr;
    }
  }

 protected:
  /// Takes the single-instance slot. Returns false, and destroys this object at the end of the
  /// frame, when another live instance holds it.
  bool ClaimInstance() {
    if (_holder && _holder != this && !_holder->destroyPending()) {
      gameObject().world().Destroy(&gameObject());
      return false;
    }
    _ = static_cast<T*>(this);
    _holder = this;
    return true;
  }

 private:
  // The base part of the live instance: what the destructor compares against, since the
  // derived part is already gone by then.
  static inline SingleInstance* _holder = nullptr;
};

}  // namespace rr
