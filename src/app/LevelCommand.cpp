#include <iostream>

#include "app/Commands.h"

namespace rr::app {
int LevelCommand(const std::vector<std::string>&) {
  std::cerr << "rimrider level: not available in this build\n";
  return 2;
}
}  // namespace rr::app
