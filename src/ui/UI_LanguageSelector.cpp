#include "ui/UI_LanguageSelector.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/ui/Dropdown.h"
#include "progress/DataManager.h"

namespace rr {

void UI_LanguageSelector::OnCreate() {
  if (!dropdown) dropdown = gameObject().GetComponent<Dropdown>();
  if (!dropdown) {
    Log::Warning("UI_LanguageSelector on " + gameObject().name() + ": no drop-down to fill");
    return;
  }
  FillEntries();
  auto& texts = world().Service<Localization>();
  const DataManager* data = Find<DataManager>();
  const int saved = data ? texts.LocaleIndex(data->GetLanguage()) : -1;
  if (saved >= 0 && saved != texts.selectedLocaleIndex()) texts.SelectLocaleIndex(saved);
  dropdown->SetValueWithoutNotify(texts.selectedLocaleIndex() < 0 ? 0 : texts.selectedLocaleIndex());
}

void UI_LanguageSelector::OnEnable() {
  if (!dropdown) return;
  Ref<UI_LanguageSelector> self = this;
  _listener = dropdown->onValueChanged.AddListener([self](int index) {
    if (self) self->OnLanguageChanged(index);
  });
  OnLanguageChanged(dropdown->value());
}

void UI_LanguageSelector::OnDisable() {
  if (dropdown) dropdown->onValueChanged.RemoveListener(_listener);
  _listener = 0;
}

void UI_LanguageSelector::OnLanguageChanged(int index) {
  auto& texts = world().Service<Localization>();
  if (index < 0 || index >= static_cast<int>(texts.availableLocales().size())) return;
  if (auto* data = Find<DataManager>()) data->SetLanguage(index);
  else if (index != texts.selectedLocaleIndex()) texts.SelectLocaleIndex(index);
  FillEntries();
}

void UI_LanguageSelector::FillEntries() {
  auto& texts = world().Service<Localization>();
  dropdown->options.clear();
  for (const Locale& locale : texts.availableLocales())
    dropdown->options.push_back(texts.Has("UI Text", locale.code) ? texts.Get("UI Text", locale.code) : locale.name);
  dropdown->RefreshShownValue();
}

}  // namespace rr
