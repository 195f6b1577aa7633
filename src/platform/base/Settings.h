// Stored settings: a small key-value store that outlives the game ("userID", "roundNumber").
//
// Values are kept as text and typed on read. The store lives in settings.json under the
// config folder and is written atomically whenever a setter changes it (and only then: a start
// that changes nothing writes nothing); a damaged file is reported and replaced by an empty store
// rather than stopping the game.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rr::Settings {

bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
/// Sets several values with one write (a new player id together with its secret).
void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
void DeleteKey(const std::string& key);
void DeleteAll();
/// Writes the store to disk now if it changed since it was last written or read (setters save
/// by themselves); false when the write failed.
bool Save();
/// Forgets what is in memory so the next access reads the file again (tests, folder changes).
void Reload();

}  // namespace rr::Settings
