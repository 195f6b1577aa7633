// Stored settings: a small key-value store that outlives the game ("userID", "roundNumber").
//
// Values are kept as text and typed on read. The store lives in settings.json under the
// config folder and is written atomically on Save(); a damaged file is reported and replaced
// by an empty store rather than stopping the game.
//
// With rules (the game's table of keys, SetRules), a file is checked as it is read: a key
// outside the table, a value of the wrong type and a number out of its range each give one
// warning naming the key and the value. A bad value is left out, so its reader gets its default;
// an unknown key is kept as it is (a later version of the game may know it). Reading never
// writes: what is left out leaves the file at the next change.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rr::Settings {

/// What one key may hold.
struct Rule {
  enum class Type { Text, Flag, Whole, Number };
  std::string key;
  Type type = Type::Text;
  double min = 0, max = 0;  // Whole and Number: the range, inclusive
  std::string fallback;     // what the reader uses instead, shown in the warning
  /// Text: what the value should be ("a key name") when it is not good, empty when it is.
  std::function<std::string(const std::string&)> check;
};
/// The table of keys the next read checks against (empty: no checks, every text value kept).
void SetRules(std::vector<Rule> rules);

bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void DeleteKey(const std::string& key);
void DeleteAll();
/// Writes the store to disk now (setters also save).
bool Save();
/// Forgets what is in memory so the next access reads the file again (tests, folder changes).
void Reload();

}  // namespace rr::Settings
