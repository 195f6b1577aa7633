// Utf8: the one reading of UTF-8 sequences, for the text drawing, the log's escaping and the
// checks of names typed by players. Malformed bytes (a stray continuation, a cut sequence, an
// overlong form, a surrogate, a value past U+10FFFF) are never a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace rr::Utf8 {

/// The length (1 to 4 bytes) of the well-formed sequence at `text[at]`, with its code point in
/// `codePoint`; 0 when the bytes there are not one.
size_t SequenceAt(std::string_view text, size_t at, char32_t* codePoint = nullptr);

}  // namespace rr::Utf8
