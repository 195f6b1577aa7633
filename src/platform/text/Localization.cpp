/*
 * Loads string tables for a list of locales from JSON and answers lookups in the selected one. The
 * constructor runs Load, which reads locales.json, then each table of each locale through
 * ReadTable, picks the default locale and notifies the listeners. Get finds a text by table and
 * key and passes it through FillVariables. Selecting another locale only changes an index and
 * calls the listeners, since the tables of all listed locales are already in memory; _tables is
 * indexed like _locales.
 */
#include "platform/text/Localization.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

// Scans the pattern once, so braces inside an inserted value are copied and not expanded. Doubled
// braces are tested first: with name = Ann, "{{name}}" gives "{name}" and "{{{name}}}" gives
// "{Ann}". A name that is not in the map, or a single opening brace that is not closed, stays in
// the text as written.
std::string FillVariables(const std::string& pattern, const TextVariables& variables) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i + 1);
      if (close != std::string::npos) {
        auto it = variables.find(pattern.substr(i + 1, close - i - 1));
        if (it != variables.end()) {
          out += it->second;
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

Localization::Localization() { Load(Paths::Asset("localization")); }

Localization::~Localization() = default;

// Throws away the earlier state first, so a failed reload does not keep the old texts, and
// pointers from selectedLocale do not survive the call. Problems clear ok, but loading goes on
// with what is usable, and the listeners are called in either case.
bool Localization::Load(const std::string& folder) {
  _locales.clear();
  _tableNames.clear();
  _tables.clear();
  _warned.clear();
  _selected = -1;

  const std::string path = folder + "/locales.json";
  bool ok = true;
  JsonError jsonError;
  auto read = JsonFile::Read(path, &jsonError);
  if (!read) {
    Log::Error(jsonError.missing ? "Localization settings not found: " + path : jsonError.ToString());
    ok = false;
  } else if (const nlohmann::json& root = *read; !root.is_object()) {
    Log::Error(path + ": not a JSON object with \"locales\" and \"tables\"");
    ok = false;
  } else {
    // Locales.
    auto locales = root.find("locales");
    if (locales == root.end() || !locales->is_array() || locales->empty()) {
      Log::Error(path + ": \"locales\" must be a non-empty list");
      ok = false;
    } else {
      for (size_t i = 0; i < locales->size(); ++i) {
        const auto& l = (*locales)[i];
        std::string where = path + ": locale " + std::to_string(i);
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || l["code"].get<std::string>().empty()) {
          Log::Error(where + ": needs a \"code\" (text)");
          ok = false;
          continue;
        }
        Locale loc{l["code"].get<std::string>(), ""};
        if (l.contains("name") && l["name"].is_string()) loc.name = l["name"].get<std::string>();
        if (LocaleIndex(loc.code) >= 0) {
          Log::Error(where + " (\"" + loc.code + "\"): listed twice; the first is kept");
          ok = false;
          continue;
        }
        _locales.push_back(std::move(loc));
      }
    }
    // Tables.
    std::map<std::string, std::string> files;
    auto tables = root.find("tables");
    if (tables == root.end() || !tables->is_object()) {
      Log::Error(path + ": \"tables\" must map table names to file names");
      ok = false;
    } else {
      for (auto it = tables->begin(); it != tables->end(); ++it) {
        if (!it.value().is_string() || it.value().get<std::string>().empty()) {
          Log::Error(path + ": table \"" + JsonFile::Quote(it.key()) + "\": the file name must be text");
          ok = false;
          continue;
        }
        _tableNames.push_back(it.key());
        files[it.key()] = it.value().get<std::string>();
      }
    }
    _tables.resize(_locales.size());
    // ReadTable stands before ok in the && so that it runs even after an earlier failure. The
    // _tables[l][name] argument creates the table before the file is read, so a file that fails
    // leaves an empty table.
    for (size_t l = 0; l < _locales.size(); ++l)
      for (const auto& name : _tableNames)
        ok = ReadTable(folder + "/" + _locales[l].code + "/" + files[name], name, _locales[l].code, _tables[l][name]) && ok;

    // Every locale should have the keys of the default one; a gap shows as the key on screen.
    std::string def = root.contains("default") && root["default"].is_string() ? root["default"].get<std::string>() : "";
    // Empty codes were refused above, so a missing "default" gives -1 here and falls back to the
    // first locale.
    _selected = LocaleIndex(def);
    if (_selected < 0 && !_locales.empty()) {
      Log::Error(path + ": the default locale \"" + def + "\" is not in \"locales\"; using \"" + _locales[0].code + "\"");
      ok = false;
      _selected = 0;
    }
    // The check goes one way: keys that only another locale has are not reported. A gap gives a
    // warning without clearing ok.
    if (_selected >= 0)
      for (size_t l = 0; l < _locales.size(); ++l)
        for (const auto& name : _tableNames)
          for (const auto& [key, value] : _tables[_selected][name])
            if (!_tables[l][name].count(key))
              Log::Warning(folder + "/" + _locales[l].code + "/" + files[name] + ": no entry \"" + key + "\" (table \"" +
                           name + "\" has it in " + _locales[_selected].code + ")");
  }
  _initialised = true;
  NotifyChanged();
  return ok;
}

// Fills out with what it can. A wrong "table" or "locale" field makes the result false, yet the
// entries are still read; an unreadable file or a missing "entries" object ends the call with out
// untouched.
bool Localization::ReadTable(const std::string& path, const std::string& table, const std::string& code, Table& out) {
  JsonError jsonError;
  auto read = JsonFile::Read(path, &jsonError);
  if (!read) {
    if (jsonError.missing)
      Log::Error("String table not found: " + path + " (table \"" + table + "\", locale " + code + ")");
    else
      Log::Error(jsonError.ToString() + " (table \"" + table + "\", locale " + code + ")");
    return false;
  }
  const nlohmann::json& root = *read;
  if (!root.is_object()) {
    Log::Error(path + ": not a JSON object with \"table\", \"locale\" and \"entries\"");
    return false;
  }
  bool ok = true;
  if (!root.contains("table") || root["table"] != table) {
    Log::Error(path + ": \"table\" must be \"" + table + "\"");
    ok = false;
  }
  if (!root.contains("locale") || root["locale"] != code) {
    Log::Error(path + ": \"locale\" must be \"" + code + "\"");
    ok = false;
  }
  auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_object()) {
    Log::Error(path + ": \"entries\" must map keys to texts");
    return false;
  }
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    if (!it.value().is_string()) {
      Log::Error(path + ": entry \"" + JsonFile::Quote(it.key()) + "\" is not a text; skipped");
      ok = false;
      continue;
    }
    out[it.key()] = it.value().get<std::string>();
  }
  return ok;
}

// --- locales ----------------------------------------------------------------------------------

const Locale* Localization::selectedLocale() const {
  return _selected >= 0 && _selected < static_cast<int>(_locales.size()) ? &_locales[_selected] : nullptr;
}

int Localization::LocaleIndex(const std::string& code) const {
  for (size_t i = 0; i < _locales.size(); ++i)
    if (_locales[i].code == code) return static_cast<int>(i);
  return -1;
}

bool Localization::SelectLocale(const std::string& code) {
  int i = LocaleIndex(code);
  if (i < 0) {
    Log::Warning("Locale \"" + code + "\" is not available");
    return false;
  }
  SelectLocaleIndex(i);
  return true;
}

// Unlike SelectLocale, which answers false to an unknown code, a bad index throws; with no locales
// loaded, that is every index. Picking the current locale again calls no listener.
void Localization::SelectLocaleIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_locales.size()))
    throw std::out_of_range("Locale index " + std::to_string(index) + " is outside the " +
                            std::to_string(_locales.size()) + " available locales");
  if (index == _selected) return;
  _selected = index;
  NotifyChanged();
}

// --- texts ------------------------------------------------------------------------------------

bool Localization::Has(const std::string& table, const std::string& key) const {
  if (_selected < 0) return false;
  const auto& tables = _tables[_selected];
  auto t = tables.find(table);
  return t != tables.end() && t->second.count(key) > 0;
}

// Looks only in the selected locale, without falling back to the default one, and returns the bare
// key when nothing is found. An entry with an empty text counts as found and gives an empty
// string.
std::string Localization::Get(const std::string& table, const std::string& key, const TextVariables& variables) {
  if (_selected >= 0) {
    const auto& tables = _tables[_selected];
    if (auto t = tables.find(table); t != tables.end())
      if (auto e = t->second.find(key); e != t->second.end()) return FillVariables(e->second, variables);
  }
  const std::string code = _selected >= 0 ? _locales[_selected].code : "";
  // The set holds locale, table and key, and emplace tells whether the triple is new, so a gap is
  // logged once per locale until Load clears the set.
  if (_warned.emplace(code, table, key).second)
    Log::Warning("No localized text for key \"" + key + "\" in table \"" + table + "\" (" +
                 (code.empty() ? std::string("no locale") : code) + ")");
  return key;
}

// --- notification -----------------------------------------------------------------------------

Localization::ListenerId Localization::AddLocaleChangedListener(std::function<void()> f) {
  // Ids count up, so removing a listener does not free its id for a later one.
  ListenerId id = _listeners->next++;
  _listeners->list.emplace_back(id, std::move(f));
  return id;
}

void Localization::RemoveLocaleChangedListener(ListenerId id) {
  auto& l = _listeners->list;
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->first == id) {
      l.erase(it);
      return;
    }
}

void Localization::NotifyChanged() {
  // A listener may add or remove listeners (a text that hides another): walk a copy of the ids
  // and call only those still registered, in the order they were added.
  std::vector<ListenerId> ids;
  for (const auto& [id, f] : _listeners->list) ids.push_back(id);
  for (ListenerId id : ids) {
    // A copy is called because a listener that removes itself destroys the stored function while
    // it is still running.
    std::function<void()> f;
    for (const auto& [i, g] : _listeners->list)
      if (i == id) f = g;
    if (f) f();
  }
}

}  // namespace rr
