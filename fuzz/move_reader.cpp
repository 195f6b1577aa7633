// Fuzz target for the level script reader: any bytes go in as one phase file's text; the reader
// must answer with all the moves or a located failure, never crash, hang or read out of bounds.
// Every record that comes back is also checked against the rules it was read by.
//
//   cmake -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRIMRIDER_FUZZ=ON -DRIMRIDER_BENCHMARKS=OFF
//   cmake --build build-fuzz --target fuzz_move_reader
//   build-fuzz/fuzz_move_reader -max_total_time=300 fuzz/corpus/move_reader
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fight/MoveConverter.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    rr::Log::SetStderr(false);  // "Missing reference in MoveConverter" on every unknown type
    return true;
  }();
  (void)quiet;

  std::string_view text(reinterpret_cast<const char*>(data), size);
  rr::MoveReadError error;
  std::optional<rr::JsonObjects::MoveListObj> list = rr::ReadMoveList(text, "fuzz.json", &error);
  if (!list) {
    // A failure always says what is wrong.
    if (error.message.empty() || error.ToString().empty()) std::abort();
    return 0;
  }
  for (const auto& move : list->Moves) {
    // A record is never missing, always of a known type, with a finite tick.
    if (!move || !std::isfinite(move->Tick)) std::abort();
    if (move->Type != rr::JsonObjects::MoveTypeName(move->kind)) std::abort();
    if (rr::MoveRegistry::ClassFor(*move).empty()) std::abort();
  }
  return 0;
}
