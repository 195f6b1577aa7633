// Where the game keeps its files: the config folder (stored settings,
// $XDG_CONFIG_HOME/rimrider), the persistent data folder (the save file,
// $XDG_DATA_HOME/rimrider) and the authored assets folder. Each can be overridden (the
// command line does it for tests and headless runs).
#pragma once

#include <string>

namespace rr::Paths {

/// The folder for stored settings; created on first use.
const std::string& ConfigDir();
/// The persistent data folder (the save file lives here); created on first use.
const std::string& PersistentDataDir();
/// The authored data folder (levels, palettes, texts, sounds).
const std::string& AssetsDir();
/// `AssetsDir()/relative`.
std::string Asset(const std::string& relative);

void SetConfigDir(const std::string& dir);
void SetPersistentDataDir(const std::string& dir);
void SetAssetsDir(const std::string& dir);

}  // namespace rr::Paths
