// LocalizedText: a text kept in step with the selected locale. It is bound to a (table, key)
// pair and optional named variables; whenever the locale changes (or Bind, SetVariable +
// RefreshString) it looks the text up again and hands it to `onStringChanged`, which puts it on
// screen. A component that shows a localized text owns one.
//
//   LocalizedText attempts;
//   attempts.onStringChanged = [this](const std::string& s) { label->SetText(s); };
//   attempts.Bind({"UI Text", "Attempt Tracker Start"});
//   attempts.SetVariable("attempt", 3);
//   attempts.RefreshString();                        // "Attempt 3"
//
// The binding unregisters itself when destroyed; if the Localization goes first, the binding
// keeps its last text and stops updating.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Format.h"
#include "platform/text/Localization.h"

namespace rr {

class LocalizedText {
 public:
  LocalizedText() = default;
  ~LocalizedText();
  LocalizedText(const LocalizedText&) = delete;
  LocalizedText& operator=(const LocalizedText&) = delete;

  /// Binds to `s` in `localization` (the current World's service when nullptr) and refreshes.
  void Bind(LocalizedString s, Localization* localization = nullptr);
  /// Drops the binding; the text stays as it is.
  void Unbind();
  bool bound() const { return _localization != nullptr; }
  const LocalizedString& entry() const { return _entry; }

  /// Sets a named variable ("attempt"); takes effect at the next refresh.
  template <class T>
  void SetVariable(const std::string& name, const T& value) {
    _variables[name] = ToText(value);
  }
  void ClearVariables() { _variables.clear(); }
  const TextVariables& variables() const { return _variables; }

  /// Looks the text up again and reports it through onStringChanged.
  void RefreshString();
  /// The last text looked up.
  const std::string& text() const { return _text; }

  /// Called with the new text after every refresh.
  std::function<void(const std::string&)> onStringChanged;

 private:
  Localization* _localization = nullptr;
  std::weak_ptr<Localization::Listeners> _alive;  // expires with the Localization
  Localization::ListenerId _listener = 0;
  LocalizedString _entry;
  TextVariables _variables;
  std::string _text;
};

}  // namespace rr
