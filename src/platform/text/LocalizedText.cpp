/*
 * Registers a refresh callback with a localization service and looks the bound entry up again on
 * each call, with a weak pointer to the service's listener block showing whether the service still
 * exists.
 */
#include "platform/text/LocalizedText.h"

namespace rr {

LocalizedText::~LocalizedText() { Unbind(); }

void LocalizedText::Bind(LocalizedString s, Localization* localization) {
  if (!localization) localization = &World::Current().Service<Localization>();
  // Binding again to the same service keeps its one listener and swaps only the entry.
  if (localization != _localization) {
    Unbind();
    _localization = localization;
    _alive = localization->_listeners;
    _listener = localization->AddLocaleChangedListener([this] { RefreshString(); });
  }
  _entry = std::move(s);
  RefreshString();
}

void LocalizedText::Unbind() {
  if (_localization && !_alive.expired()) _localization->RemoveLocaleChangedListener(_listener);
  _localization = nullptr;
  _alive.reset();
  _listener = 0;
}

void LocalizedText::RefreshString() {
  if (!_localization || _alive.expired()) return;
  _text = _localization->Get(_entry.table, _entry.key, _variables);
  if (onStringChanged) onStringChanged(_text);
}

}  // namespace rr
