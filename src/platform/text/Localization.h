// Localization: the game's texts in every language. It owns the available locales ("zh-CN",
// the default, and "en"), the selected locale, and the string tables ("UI Text", "Level Name",
// "Boss Text") read from assets/localization/:
//
//   locales.json             {"default": "zh-CN",
//                             "locales": [{"code": "zh-CN", "name": "简体中文"}, ...],
//                             "tables": {"UI Text": "ui_text.json", ...}}
//   <code>/ui_text.json      {"table": "UI Text", "locale": "zh-CN",
//                             "entries": {"Yes": "是", "Attempt Tracker Start": "第 {attempt} 次尝试", ...}}
//
// Texts may hold named variables, "{attempt}", filled in at look-up; a name without a value
// stays as written. A key missing from the selected locale's table shows the key itself and logs
// a warning once per locale, table and key. Every file is validated when read, and problems name
// the file and the entry; a bad file leaves its table empty rather than stopping the game.
//
// Texts on screen follow the selected locale through LocalizedText bindings (LocalizedText.h),
// which this service refreshes whenever the selection changes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/World.h"

namespace rr {

class LocalizedText;

/// A text of the game: a key in a string table.
struct LocalizedString {
  std::string table;  // "UI Text", "Level Name" or "Boss Text"
  std::string key;
  bool operator==(const LocalizedString&) const = default;
};

struct Locale {
  std::string code;  // "zh-CN", "en"
  std::string name;  // the language's own name, for menus
};

/// Values of named variables: {"attempt": "3"}.
using TextVariables = std::map<std::string, std::string>;

/// Replaces every {name} in `pattern` whose name has a value; "{{" and "}}" are braces.
std::string FillVariables(const std::string& pattern, const TextVariables& variables);

class Localization : public WorldService {
 public:
  /// Reads the game's texts (Paths::Asset("localization")).
  Localization();
  /// Asks for a service that reads nothing yet: no locale, not initialised until Load (a
  /// platform that fetches its texts later; the start-up tests).
  struct Deferred {};
  explicit Localization(Deferred) {}
  ~Localization() override;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  /// Reads the locales and tables under `folder`, replacing what was loaded; the selection goes
  /// to the default locale. Returns false if anything was wrong (it is logged; what was good is
  /// used). Bindings refresh.
  bool Load(const std::string& folder);
  /// True once the texts have been read (they are read when the service is created).
  bool hasFinishedInitialising() const { return _initialised; }

  // Locales.
  const std::vector<Locale>& availableLocales() const { return _locales; }
  /// The selected locale (nullptr when no locale is known).
  const Locale* selectedLocale() const;
  /// Index of the selected locale in availableLocales(), or -1.
  int selectedLocaleIndex() const { return _selected; }
  /// Index of the locale with this code, or -1.
  int LocaleIndex(const std::string& code) const;
  /// Selects the locale with this code; false (and a warning) if it is not available.
  bool SelectLocale(const std::string& code);
  /// Selects the locale at `index`; an index outside the list throws std::out_of_range.
  void SelectLocaleIndex(int index);

  // Texts.
  /// The text of `table`/`key` in the selected locale with `variables` filled in; the key
  /// itself (and a warning, once) when there is no such entry.
  std::string Get(const std::string& table, const std::string& key, const TextVariables& variables = {});
  std::string Get(const LocalizedString& s, const TextVariables& variables = {}) {
    return Get(s.table, s.key, variables);
  }
  /// True if the selected locale's `table` has `key`.
  bool Has(const std::string& table, const std::string& key) const;

  // Change notification (LocalizedText uses it; others may too).
  using ListenerId = int;
  /// Calls `f` after every change of the selected locale (and after Load). Ids are never reused.
  ListenerId AddLocaleChangedListener(std::function<void()> f);
  void RemoveLocaleChangedListener(ListenerId id);

 private:
  friend class LocalizedText;
  using Table = std::map<std::string, std::string>;

  // Bindings find out through this shared block whether the service still exists.
  struct Listeners {
    std::vector<std::pair<ListenerId, std::function<void()>>> list;
    ListenerId next = 1;
  };

  bool ReadTable(const std::string& path, const std::string& table, const std::string& code, Table& out);
  void NotifyChanged();

  std::vector<Locale> _locales;
  int _selected = -1;
  std::vector<std::string> _tableNames;
  // [locale index][table name] -> entries
  std::vector<std::map<std::string, Table>> _tables;
  std::set<std::tuple<std::string, std::string, std::string>> _warned;  // locale, table, key
  bool _initialised = false;
  std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
};

}  // namespace rr
