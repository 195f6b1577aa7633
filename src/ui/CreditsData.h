// CreditsData: the lines of the end credits, read from assets/credits/credits.json:
//
//   {"lines": [{"style": "heading", "key": "Credits Libraries"},
//              {"style": "name", "text": "SDL2"},
//              {"style": "licence", "text": "zlib/libpng"}, ...,
//              {"style": "end", "key": "Thanks for playing"}]}
//
// A line shows a "UI Text" entry ("key", which follows the language) or a name as written
// ("text": library and font names); a licence line shows its text through the "UI Text" entry
// "Credits Licence" ({licence}). A gap is empty room. The last line, and only it, is the "end"
// line on which the roll comes to rest. The file is checked whole when read: every problem is
// one line naming the file and the entry, and a file with any problem gives no credits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class CreditsStyle { Title, Heading, Name, Licence, Gap, End };

struct CreditsLine {
  CreditsStyle style = CreditsStyle::Name;
  std::string key;   // "UI Text" key, or empty
  std::string text;  // shown as written (in the licence entry for a licence line), or empty
};

struct CreditsData {
  static constexpr const char* ASSET = "credits/credits.json";  // under assets/
  static constexpr const char* LICENCE_KEY = "Credits Licence";   // "UI Text", with {licence}

  std::vector<CreditsLine> lines;

  /// Reads and checks credits from JSON text; `file` names it in the problems.
  static std::optional<CreditsData> Parse(std::string_view text, const std::string& file,
                                          std::vector<std::string>& problems);
  static std::optional<CreditsData> Load(const std::string& path, std::vector<std::string>& problems);
};

}  // namespace rr
