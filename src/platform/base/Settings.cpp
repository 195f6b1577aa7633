#include "platform/base/Settings.h"

#include <sys/stat.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr::Settings {

namespace {
std::map<std::string, std::string> gValues;
bool gLoaded = false;
bool gChanged = false;  // the store differs from the file

std::string FilePath() { return Paths::ConfigDir() + "/settings.json"; }

std::map<std::string, std::string>& Values() {
  if (gLoaded) return gValues;
  gLoaded = true;
  gValues.clear();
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
    if (v.is_string()) gValues[k] = v.get<std::string>();
  }
  return gValues;
}

// Sets one value in memory; true when that changed it.
bool Put(const std::string& key, const std::string& value) {
  auto& v = Values();
  auto it = v.find(key);
  if (it != v.end() && it->second == value) return false;
  v[key] = value;
  gChanged = true;
  return true;
}
}  // namespace

bool HasKey(const std::string& key) { return Values().count(key) != 0; }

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
  if (Put(key, value)) Save();
}
void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void SetFloat(const std::string& key, float value) { SetString(key, FloatToString(value)); }
void SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  bool changed = false;
  for (const auto& [key, value] : values) changed = Put(key, value) || changed;
  if (changed) Save();
}
void DeleteKey(const std::string& key) {
  if (!Values().erase(key)) return;
  gChanged = true;
  Save();
}
void DeleteAll() {
  if (Values().empty()) return;
  Values().clear();
  gChanged = true;
  Save();
}
bool Save() {
  if (!gChanged) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : Values()) doc[k] = v;
  std::string error;
  if (!Files::WriteAtomic(FilePath(), doc.dump(2), &error)) {
    Log::Error("Cannot save settings: " + error);
    return false;
  }
  // The settings hold the player's leaderboard secret: for the owner's eyes only (a rewrite
  // keeps the file's permissions, so this holds from the first save on).
  ::chmod(FilePath().c_str(), 0600);
  gChanged = false;
  return true;
}
void Reload() {
  gLoaded = false;
  gChanged = false;
  gValues.clear();
}

}  // namespace rr::Settings
