// Where the game keeps its files: the config folder (stored settings,
// $XDG_CONFIG_HOME/rimrider), the persistent data folder (the save file,
// $XDG_DATA_HOME/rimrider) and the authored assets folder. Each can be overridden (the
// command line does it for tests and headless runs).
//
// The assets are found from the running executable, never from the current folder:
// $RIMRIDER_ASSETS when set, else ../share/rimrider beside the executable's folder (an
// installed game: /usr/bin/rimrider reads /usr/share/rimrider), else assets/ beside the
// executable (a build folder, where the build links it to the source tree's assets/).
#pragma once

#include <string>

namespace rr::Paths {

inline constexpr const char* INSTALLED_ASSETS = "share/rimrider";  // under the installation prefix
inline constexpr const char* BUILD_ASSETS = "assets";               // beside the executable

/// The folder for stored settings; created on first use.
const std::string& ConfigDir();
/// The persistent data folder (the save file lives here); created on first use.
const std::string& PersistentDataDir();
/// The authored data folder (levels, palettes, texts, sounds); see above for where it is found.
const std::string& AssetsDir();
/// The folder of the running executable ("" if the system does not say).
std::string ExecutableDir();
/// The assets folder for an executable in `exeDir` (installed, then build folder), or "".
std::string AssetsBeside(const std::string& exeDir);
/// `AssetsDir()/relative`.
std::string Asset(const std::string& relative);

void SetConfigDir(const std::string& dir);
void SetPersistentDataDir(const std::string& dir);
void SetAssetsDir(const std::string& dir);

}  // namespace rr::Paths
