// Fuzzes the filling of named variables into localized texts: the first byte splits the input
// into a pattern and a variable value; filling never reads out of bounds, and a pattern without
// braces comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t split = data[0] % size;
  std::string all(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string pattern = all.substr(0, std::min(split, all.size()));
  std::string value = all.substr(std::min(split, all.size()));
  std::string out = rr::FillVariables(pattern, {{"attempt", value}, {"", value}, {"max", "5"}});
  if (pattern.find_first_of("{}") == std::string::npos && out != pattern) std::abort();
  return 0;
}
