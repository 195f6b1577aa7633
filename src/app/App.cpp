#include "app/App.h"

#include <iostream>

namespace rr::app {
int Main(int, char**) {
  std::cout << "rimrider\n";
  return 0;
}
}  // namespace rr::app
