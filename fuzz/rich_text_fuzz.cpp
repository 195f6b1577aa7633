// Fuzzes the text path that translated and authored strings take: UTF-8 decoding, markup
// parsing, and line breaking with the real fonts (wrapping at a width taken from the input).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  rr::TextLayoutOptions o;
  o.pixelSize = 8 + data[0] % 40;
  o.wrapWidth = static_cast<float>(data[1] % 128);
  o.align = static_cast<rr::TextAlign>(data[1] % 3);
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  rr::RichText parsed = rr::ParseRichText(text, (data[0] & 0x80) != 0);
  rr::TextLayout layout = rr::LayoutText(parsed, o);
  // Every glyph points at a parsed character, every link index at a link.
  for (const auto& g : layout.glyphs)
    if (g.source < 0 || static_cast<size_t>(g.source) >= parsed.chars.size()) __builtin_trap();
  for (const auto& c : parsed.chars)
    if (c.link >= static_cast<int>(parsed.links.size())) __builtin_trap();
  return 0;
}
