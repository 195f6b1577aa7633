// Fuzzes the one JSON reader (platform/base/JsonFile.h) against nlohmann-json's own parser: any
// text that has no key written twice reads to the very same document, in both key orders; text
// refused by only one of them must have a key written twice; and every error is placed in the
// text and stays short whatever the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/JsonFile.h"

namespace {

void CheckError(const rr::JsonError& e, size_t size) {
  if (e.line == 0 || e.column == 0 || e.column > size + 1) std::abort();
  if (e.message.size() > 400) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rr::JsonError error;
  auto ours = rr::JsonFile::Parse(text, "f.json", &error);
  auto theirs = nlohmann::json::parse(text, nullptr, false);
  bool duplicate = !ours && error.message.find("is written twice in one object") != std::string::npos;
  if (!ours) CheckError(error, size);
  if (ours && (theirs.is_discarded() || *ours != theirs)) std::abort();
  if (!ours && !theirs.is_discarded() && !duplicate) std::abort();

  rr::JsonError orderedError;
  auto ordered = rr::JsonFile::ParseOrdered(text, "f.json", &orderedError);
  if (ordered.has_value() != ours.has_value()) std::abort();
  if (ordered) {
    auto theirsOrdered = nlohmann::ordered_json::parse(text, nullptr, false);
    if (*ordered != theirsOrdered) std::abort();
  } else if (orderedError.ToString() != error.ToString()) {
    std::abort();
  }
  return 0;
}
