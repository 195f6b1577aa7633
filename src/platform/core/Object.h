// Object: the base of everything that lives in a World (game objects and components), and
// Ref<T>, the checked handle by which routines, tweens and other objects refer to one.
//
// Every Object owns a small life token. A Ref holds a weak reference to that token, so it turns
// null the moment its target is freed, instead of dangling. Raw pointers to objects stay valid
// for the whole frame in which they are destroyed (destruction is deferred to the frame's end);
// keep a Ref across frames.
#pragma once

#include <memory>

namespace rr {

class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// True once Destroy() was called on it (it is freed at the end of the frame).
  bool destroyPending() const { return _destroyPending; }

 private:
  template <class T>
  friend class Ref;
  friend class World;
  std::shared_ptr<char> _life;
  bool _destroyPending = false;
};

/// A handle that turns null when its target is freed. Compare with nullptr or test as a bool.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : _ptr(p) {   // NOLINT: refs are made from raw pointers all over the game
    if (p) _life = static_cast<const Object*>(p)->_life;
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

  /// The target, or nullptr once it has been freed.
  T* get() const { return _life.expired() ? nullptr : _ptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  /// Alive and not waiting for destruction at the end of this frame.
  bool alive() const {
    T* p = get();
    return p && !static_cast<const Object*>(p)->destroyPending();
  }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace rr
