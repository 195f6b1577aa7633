// TextChecks: the checks a display name passes before it is kept or sent: valid UTF-8 (no
// overlong forms, no surrogates), no control characters, no characters that are invisible or
// reorder the text around them (a name must read as what it is), surrounding blanks trimmed.
#pragma once

#include <string>
#include <string_view>

namespace rr::TextChecks {

/// Valid UTF-8 without control characters (C0, DEL, C1).
bool IsCleanUtf8(std::string_view text);
/// The first character of valid UTF-8 `text` that shows nothing or changes how the text around
/// it reads (bidirectional controls, zero-width characters, other invisible ones), named as
/// "U+202E (a bidirectional control)"; empty when there is none.
std::string InvisibleCharacter(std::string_view text);
/// `text` without leading and trailing spaces and tabs.
std::string Trim(std::string_view text);

}  // namespace rr::TextChecks
