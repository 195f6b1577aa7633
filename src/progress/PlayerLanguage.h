// The language a player starts with. A first launch (no readable save and no backup) takes the
// system's: the first of LC_ALL, LC_MESSAGES and LANG that is set decides, "zh..." giving
// "zh-CN" and anything else "en", since the desktop edition is played in any locale. A save
// that names a language keeps it, and `--lang CODE` makes CODE the player's language for good
// (the launcher registers a LanguageChoice in the World; the data manager stores it).
#pragma once

#include <string>

namespace rr {

/// The game's locale code for the system's language settings, read from the environment.
std::string LanguageFromEnvironment();

/// The language asked for at launch (`--lang`), found by the data manager through its World.
struct LanguageChoice {
  std::string code;  // a code of the localization's locales ("zh-CN", "en")
};

}  // namespace rr
