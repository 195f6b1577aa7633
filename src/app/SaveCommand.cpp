#include <iostream>

#include "app/Commands.h"

namespace rr::app {
int SaveCommand(const std::vector<std::string>&) {
  std::cerr << "rimrider save: not available in this build\n";
  return 2;
}
}  // namespace rr::app
