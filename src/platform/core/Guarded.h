// Guarded: runs one call from the engine into game code (a hook, a contact event, a tween
// callback) so that an error it throws is logged and stops that call only, never the frame.
#pragma once

#include <exception>
#include <utility>

#include "platform/base/Log.h"

namespace rr {

template <class F>
void Guarded(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

}  // namespace rr
