// TypeSlot<T>(): a small number of its own for every type that is looked up in a World
// (World::Find, World::Register). Numbers are handed out once per type, on first use, from one
// counter for the whole process, so they index a World's table directly: no map and no
// search at call time. The same type always has the same number, in every World.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace rr {

namespace detail {
/// The next unused slot number (0, 1, 2...).
size_t NextTypeSlot();
/// The demangled name of a type, for warnings.
std::string TypeSlotName(const char* mangled);

template <class T>
size_t TypeSlotOf() {
  static const size_t slot = NextTypeSlot();
  return slot;
}
}  // namespace detail

/// The slot number of T (`const T` shares the slot of T).
template <class T>
size_t TypeSlot() {
  return detail::TypeSlotOf<std::remove_cv_t<T>>();
}

}  // namespace rr
