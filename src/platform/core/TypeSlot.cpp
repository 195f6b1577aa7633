/*
 * Hands out type slot numbers and makes mangled type names readable.
 */
#include "platform/core/TypeSlot.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace rr::detail {

size_t NextTypeSlot() {
  static std::atomic<size_t> next{0};
  // Only uniqueness matters, so relaxed order is enough.
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::string TypeSlotName(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the result needs std::free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace rr::detail
