#include "platform/base/SharedLibrary.h"

#include <dlfcn.h>

namespace rr {

bool SharedLibrary::Open(std::string* error) {
  std::call_once(_once, [this] {
    // Local: the library's symbols do not join the global scope, so nothing else resolves to
    // them by accident (our forwarders keep their names).
    _handle = ::dlopen(_soname, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
      const char* why = ::dlerror();
      _error = std::string("cannot open ") + _soname + ": " + (why ? why : "unknown reason");
    }
  });
  if (!_handle && error) *error = _error;
  return _handle != nullptr;
}

void* SharedLibrary::Symbol(const char* name) { return Open() ? ::dlsym(_handle, name) : nullptr; }

}  // namespace rr
