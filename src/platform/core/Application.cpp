#include "platform/core/Application.h"

#include <string>

#include "platform/base/Log.h"

namespace rr {

void Application::Quit(int exitCode) {
  if (_quit) return;
  _quit = true;
  _exitCode = exitCode;
  Log::Info("Application: quit requested with exit code " + std::to_string(exitCode));
}

}  // namespace rr
