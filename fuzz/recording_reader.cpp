// libFuzzer target: the recording reader on arbitrary bytes. Every input must either read or
// be refused with a message; whatever reads must write back to text that reads to the same
// recording. Seed corpus: fuzz/corpus/recording_reader (recordings written by the game).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto read = rr::app::Recording::Parse(text, error);
  if (!read) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  auto again = rr::app::Recording::Parse(read->Text(), error);
  if (!again || !(*again == *read)) __builtin_trap();
  return 0;
}
