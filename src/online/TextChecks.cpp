#include "online/TextChecks.h"

#include <cstdint>
#include <cstdio>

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

namespace {

// What a code point is when it is one a name must not hold; nullptr otherwise.
const char* InvisibleKind(uint32_t cp) {
  if (cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
      (cp >= 0x2066 && cp <= 0x2069))
    return "a bidirectional control";
  if ((cp >= 0x200B && cp <= 0x200D) || cp == 0x2060 || cp == 0xFEFF) return "a zero-width character";
  if (cp == 0x00AD || cp == 0x034F || cp == 0x115F || cp == 0x1160 || cp == 0x17B4 || cp == 0x17B5 ||
      cp == 0x180E || (cp >= 0x2061 && cp <= 0x2064) || cp == 0x3164 || cp == 0xFFA0 ||
      (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xE0000 && cp <= 0xE007F) || (cp >= 0x1BCA0 && cp <= 0x1BCA3))
    return "an invisible character";
  return nullptr;
}

}  // namespace

std::string InvisibleCharacter(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (const char* kind = InvisibleKind(cp)) {
      char name[64];
      std::snprintf(name, sizeof name, "U+%04X (%s)", static_cast<unsigned>(cp), kind);
      return name;
    }
    i += n;
  }
  return {};
}

std::string Trim(std::string_view text) {
  // Text of blanks alone ends with a == b and gives an empty string.
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return std::string(text.substr(a, b - a));
}

}  // namespace rr::TextChecks
