// libFuzzer target: the leaderboard response parser on arbitrary bodies (what a hostile or
// broken service, or anything between it and us, may send). Every input must either parse or
// be refused with a reason; a crash, a sanitizer report or an exception is a bug, and so is a
// list longer than MAX_ROWS. Seed corpus: fuzz/corpus/leaderboard_response (answers of our
// own service and odd ones).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/ResponseObjectInt.h"
#include "online/ResponseObjectList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error, warning;
  auto list = rr::ResponseObjectList::Parse(body, &error, &warning);
  if (list) {
    if (list->Value.size() > rr::ResponseObjectList::MAX_ROWS) __builtin_trap();
    for (const auto& row : list->Value) (void)row.ToString();
  } else if (error.empty()) {
    __builtin_trap();
  }
  error.clear();
  auto number = rr::ResponseObjectInt::Parse(body, &error, &warning);
  // The two parsers agree on what is an answer at all.
  if (number.has_value() != list.has_value()) __builtin_trap();
  return 0;
}
