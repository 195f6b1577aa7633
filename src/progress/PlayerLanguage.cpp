#include "progress/PlayerLanguage.h"

#include <cstdlib>

namespace rr {

namespace {
constexpr const char* kChinese = "zh-CN";
constexpr const char* kEnglish = "en";
}  // namespace

std::string LanguageFromEnvironment() {
  // The order POSIX gives them: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    return std::string(value).starts_with("zh") ? kChinese : kEnglish;
  }
  return kEnglish;
}

}  // namespace rr
