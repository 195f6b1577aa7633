#include "ui/AgreementLinks.h"

#include <set>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/UrlOpener.h"

namespace rr::AgreementLinks {

namespace {
std::string Default(const std::string& key) {
  if (key == PRIVACY_URL_KEY) return DEFAULT_PRIVACY_URL;
  if (key == AGREEMENT_URL_KEY) return DEFAULT_AGREEMENT_URL;
  return "";
}
}  // namespace

bool IsWebAddress(const std::string& url) {
  const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == 0x7f) return false;
  return true;
}

std::string Address(const std::string& key) {
  if (!Settings::HasKey(key)) return Default(key);
  std::string url = Settings::GetString(key);
  if (url.empty() || IsWebAddress(url)) return url;
  // Said once per value: the menu and the pause screen both ask.
  static std::set<std::string> warned;
  if (warned.insert(key + "=" + url).second)
    Log::Warning("Settings: \"" + key + "\" = \"" + url + "\" is not an http:// or https:// address; its link is hidden");
  return "";
}

void Open(const std::string& key) {
  const std::string url = Address(key);
  if (!url.empty()) UrlOpener::Open(url);
}

}  // namespace rr::AgreementLinks
