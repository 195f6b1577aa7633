#include "platform/base/Settings.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr::Settings {

namespace {
std::map<std::string, std::string> gValues;
std::map<std::string, nlohmann::json> gForeign;  // keys outside the rules, kept as the file had them
bool gLoaded = false;
std::vector<Rule> gRules;

std::string FilePath() { return Paths::ConfigDir() + "/settings.json"; }

const Rule* RuleFor(const std::string& key) {
  for (const Rule& r : gRules)
    if (r.key == key) return &r;
  return nullptr;
}

// The stored text of a file value under its rule, or what it should have been ("true or
// false") in `wrong`. Numbers and flags may be written bare in the file or as text.
std::optional<std::string> Checked(const Rule& rule, const nlohmann::json& v, std::string& wrong) {
  using Type = Rule::Type;
  std::string text;
  if (v.is_string()) text = v.get<std::string>();
  else if (v.is_boolean() && rule.type == Type::Flag) text = v.get<bool>() ? "true" : "false";
  else if (v.is_number() && (rule.type == Type::Whole || rule.type == Type::Number)) text = v.dump();
  auto range = [&rule] {
    return FloatToString(static_cast<float>(rule.min)) + " to " + FloatToString(static_cast<float>(rule.max));
  };
  switch (rule.type) {
    case Type::Text:
      if (!v.is_string()) wrong = "text";
      else if (rule.check) wrong = rule.check(text);
      break;
    case Type::Flag:
      if (text != "true" && text != "false") wrong = "true or false";
      break;
    case Type::Whole: {
      long long n = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), n);
      if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || n < rule.min || n > rule.max)
        wrong = "a whole number from " + range();
      break;
    }
    case Type::Number: {
      double x = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), x);
      if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(x) || x < rule.min ||
          x > rule.max)
        wrong = "a number from " + range();
      break;
    }
  }
  if (!wrong.empty()) return std::nullopt;
  return text;
}

std::map<std::string, std::string>& Values() {
  if (gLoaded) return gValues;
  gLoaded = true;
  gValues.clear();
  gForeign.clear();
  std::string path = FilePath();
  JsonError error;
  auto doc = JsonFile::Read(path, &error);
  if (!doc && error.missing) return gValues;  // a first run: nothing stored yet
  if (!doc || !doc->is_object()) {
    Log::Warning("Stored settings in " + path + " are damaged; starting with empty settings (" +
                 (doc ? std::string("not a JSON object") : error.Detail()) + ")");
    return gValues;
  }
  for (auto& [k, v] : doc->items()) {
    if (gRules.empty()) {
      if (v.is_string()) gValues[k] = v.get<std::string>();
      continue;
    }
    const std::string shown = Printable(v.dump());
    const Rule* rule = RuleFor(k);
    if (!rule) {
      Log::Warning(path + ": \"" + Printable(k) + "\" = " + shown + " is not a setting of this game; left as it is");
      gForeign[k] = v;
      continue;
    }
    std::string wrong;
    if (auto text = Checked(*rule, v, wrong)) {
      gValues[k] = *text;
    } else {
      Log::Warning(path + ": \"" + k + "\" = " + shown + " is not " + wrong + "; using " +
                   (rule->fallback.empty() ? std::string("none") : rule->fallback));
    }
  }
  return gValues;
}
}  // namespace

void SetRules(std::vector<Rule> rules) { gRules = std::move(rules); }

bool HasKey(const std::string& key) { return Values().count(key) != 0 || gForeign.count(key) != 0; }

std::string GetString(const std::string& key, const std::string& fallback) {
  auto& v = Values();
  auto it = v.find(key);
  return it == v.end() ? fallback : it->second;
}
int GetInt(const std::string& key, int fallback) {
  std::string s = GetString(key);
  int out = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return (r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty()) ? out : fallback;
}
float GetFloat(const std::string& key, float fallback) {
  std::string s = GetString(key);
  float out = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return (r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty()) ? out : fallback;
}
void SetString(const std::string& key, const std::string& value) {
  auto& v = Values();
  auto it = v.find(key);
  if (it != v.end() && it->second == value) return;
  v[key] = value;
  Save();
}
void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void SetFloat(const std::string& key, float value) { SetString(key, FloatToString(value)); }
void DeleteKey(const std::string& key) {
  const size_t known = Values().erase(key);  // loads the file first
  if (known + gForeign.erase(key)) Save();
}
void DeleteAll() {
  Values().clear();  // loads the file first
  gForeign.clear();
  Save();
}
bool Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : gForeign) doc[k] = v;
  for (auto& [k, v] : Values()) doc[k] = v;
  std::string error;
  if (!Files::WriteAtomic(FilePath(), doc.dump(2), &error)) {
    Log::Error("Cannot save settings: " + error);
    return false;
  }
  // The settings hold the player's leaderboard secret: for the owner's eyes only (a rewrite
  // keeps the file's permissions, so this holds from the first save on).
  ::chmod(FilePath().c_str(), 0600);
  return true;
}
void Reload() {
  gLoaded = false;
  gValues.clear();
  gForeign.clear();
}

}  // namespace rr::Settings
