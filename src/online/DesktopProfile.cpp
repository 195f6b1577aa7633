#include "online/DesktopProfile.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <random>

#include "online/TextChecks.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace rr {

namespace {
bool ReadId(const std::string& text, int32_t& id) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size() && id > 0;
}

// A secret the service accepts: base64url characters, at least 16 of them.
bool IsWellFormedSecret(const std::string& s) {
  if (s.size() < 16 || s.size() > 128) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

std::string NewSecret() {
  // Not rr::Random (seeded for repeatable runs): the system's source, as for the id.
  static constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 63);
  std::string s;
  for (size_t i = 0; i < (DesktopProfile::SECRET_BYTES * 8 + 5) / 6; ++i) s += B64[pick(device)];
  return s;
}
}  // namespace

int32_t DesktopProfile::EnsurePlayerId() {
  int32_t id = 0;
  const std::string stored = Settings::GetString(ID_KEY);
  if (ReadId(stored, id)) return id;
  if (!stored.empty()) Log::Warning("Stored player id is damaged, making a new one: " + stored);
  // Not rr::Random: that one is seeded for repeatable runs, and every player would get the
  // same id. Ids are positive, so never the "no id" value -999.
  std::random_device device;
  std::uniform_int_distribution<int32_t> pick(1, std::numeric_limits<int32_t>::max());
  id = pick(device);
  Settings::SetStrings({{ID_KEY, std::to_string(id)}, {SECRET_KEY, NewSecret()}});
  return id;
}

std::string DesktopProfile::EnsurePlayerSecret() {
  std::string secret = Settings::GetString(SECRET_KEY);
  if (IsWellFormedSecret(secret)) return secret;
  if (!secret.empty()) Log::Warning("Stored player secret is damaged, making a new one");
  secret = NewSecret();
  Settings::SetString(SECRET_KEY, secret);
  return secret;
}

bool DesktopProfile::SetDisplayName(const std::string& name) {
  std::string trimmed = TextChecks::Trim(name);
  if (trimmed.size() > MAX_NAME_BYTES || !TextChecks::IsCleanUtf8(trimmed)) {
    Log::Warning("Display name refused (too long, not UTF-8 or control characters): " + name);
    return false;
  }
  if (const std::string hidden = TextChecks::InvisibleCharacter(trimmed); !hidden.empty()) {
    Log::Warning("Display name refused (it holds " + hidden + ")");
    return false;
  }
  if (trimmed.empty())
    Settings::DeleteKey(NAME_KEY);
  else
    Settings::SetString(NAME_KEY, trimmed);
  return true;
}

bool DesktopProfile::IsSignedIn() {
  int32_t id = 0;
  return !Settings::GetString(NAME_KEY).empty() && ReadId(Settings::GetString(ID_KEY), id);
}

std::string DesktopProfile::GetUserId() { return Settings::GetString(ID_KEY); }

std::string DesktopProfile::GetUsername() { return Settings::GetString(NAME_KEY); }

}  // namespace rr
