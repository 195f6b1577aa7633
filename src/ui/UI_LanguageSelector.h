// UI_LanguageSelector: the main menu's drop-down of languages. It lists every locale the game
// ships, each entry the "UI Text" string whose key is the locale's code (each language's own
// name, the same in every language, so a player finds theirs whatever is shown), starts on
// the saved language, and on a choice makes that locale the player's (DataManager::SetLanguage:
// every text on screen follows at once, and the save keeps it); the entries are then rebuilt
// in the new language. The choice is listened to only while the selector is enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Dropdown;

class UI_LanguageSelector : public Component {
 public:
  // Authored.
  Ref<Dropdown> dropdown;  // on this object when not set

  /// What a choice of entry `index` does.
  void OnLanguageChanged(int index);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillEntries();
  int _listener = 0;
};

}  // namespace rr
