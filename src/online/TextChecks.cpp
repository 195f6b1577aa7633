#include "online/TextChecks.h"

#include <cstdint>

#include "platform/base/Utf8.h"

namespace rr::TextChecks {

bool IsCleanUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t n = Utf8::SequenceAt(text, i, &cp);
    if (n == 0) return false;
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
    i += n;
  }
  return true;
}

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return std::string(text.substr(a, b - a));
}

}  // namespace rr::TextChecks
