// libFuzzer target: the save file reader on arbitrary bytes. Every input must either decode or
// fail with SaveFile::Error; anything else (a crash, a sanitizer report, another exception) is
// a bug. Seed corpus: fuzz/corpus/save_reader (files written by our own writer).
#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/SaveFile.h"
#include "progress/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    rr::PlayerData d = rr::SaveFile::Decode(std::span(data, size));
    // Whatever decodes must encode and decode to the same record.
    if (!(rr::SaveFile::Decode(rr::SaveFile::Encode(d)) == d)) {
      // NaN times compare unequal to themselves; compare through the JSON text instead.
      if (rr::SaveJson::ToJson(rr::SaveFile::Decode(rr::SaveFile::Encode(d))) != rr::SaveJson::ToJson(d)) __builtin_trap();
    }
  } catch (const rr::SaveFile::Error&) {
  }
  return 0;
}
