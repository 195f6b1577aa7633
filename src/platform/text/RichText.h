// RichText: the minimal markup of interface texts, turned into characters with attributes.
//
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> … </color>   a plain colour (not a key grey)
//   <u> … </u>                                                     underline
//   <link="id"> … </link>  (or <link=id>)                          a clickable span reporting id
//   <br>                                                           a line break
//   <b> </b> <i> </i> <size=…> </size>                             accepted and ignored
// Anything else in angle brackets (an unknown tag, a bad colour, an unclosed "<") stays as
// literal text, so a stray "<" in a translation is shown, not swallowed. Closing tags pop the
// innermost matching attribute; unmatched closers are ignored.
//
// Input is UTF-8; a malformed byte sequence becomes U+FFFD rather than being dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Color.h"

namespace rr {

struct RichChar {
  char32_t ch = 0;
  bool hasColor = false;  // colour given by a tag (shown as is, not through the palette)
  Color color;
  bool underline = false;
  int link = -1;          // index into RichText::links, or -1
};

struct RichText {
  std::vector<RichChar> chars;
  std::vector<std::string> links;  // link ids in order of appearance
};

/// Decodes UTF-8 (malformed sequences become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
/// Parses markup (with `rich` false every character is literal).
RichText ParseRichText(std::string_view text, bool rich = true);
/// Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; false if malformed.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace rr
