// TextChecks: the checks a display name passes before it is kept or sent: valid UTF-8 (no
// overlong forms, no surrogates), no control characters, surrounding blanks trimmed.
#pragma once

#include <string>
#include <string_view>

namespace rr::TextChecks {

/// Valid UTF-8 without control characters (C0, DEL, C1).
bool IsCleanUtf8(std::string_view text);
/// `text` without leading and trailing spaces and tabs.
std::string Trim(std::string_view text);

}  // namespace rr::TextChecks
