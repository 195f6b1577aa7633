/*
 * Works out the config, data and assets folders on first request and keeps each in a global
 * string. The setters replace those strings, so a folder set before first use skips the
 * environment lookup. The getters return references to the globals, so a later setter call changes
 * what a held reference shows.
 */
#include "platform/base/Paths.h"

#include <cstdlib>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace rr::Paths {

namespace {
std::string gConfig, gData, gAssets;

std::string XdgDir(const char* var, const char* fallbackUnderHome) {
  const char* v = std::getenv(var);
  // A variable that is set but empty counts as unset.
  if (v && *v) return std::string(v) + "/rimrider";
  const char* home = std::getenv("HOME");
  std::string base = (home && *home) ? home : "/tmp";
  return base + "/" + fallbackUnderHome + "/rimrider";
}

const std::string& Ensure(std::string& dir) {
  // Runs on each request, so a folder deleted meanwhile is made again. A failure is only logged,
  // and the path is still returned.
  if (!Files::IsDirectory(dir) && !Files::CreateDirectories(dir)) Log::Error("Cannot create folder " + dir);
  return dir;
}
}  // namespace

const std::string& ConfigDir() {
  if (gConfig.empty()) gConfig = XdgDir("XDG_CONFIG_HOME", ".config");
  return Ensure(gConfig);
}
const std::string& PersistentDataDir() {
  if (gData.empty()) gData = XdgDir("XDG_DATA_HOME", ".local/share");
  return Ensure(gData);
}
const std::string& AssetsDir() {
  if (gAssets.empty()) {
    const char* v = std::getenv("RIMRIDER_ASSETS");
    if (v && *v) gAssets = v;
    else if (Files::IsDirectory("assets")) gAssets = "assets";
    else gAssets = std::string(RIMRIDER_SOURCE_DIR) + "/assets";
  }
  return gAssets;
}
std::string Asset(const std::string& relative) { return AssetsDir() + "/" + relative; }

void SetConfigDir(const std::string& dir) { gConfig = dir; }
void SetPersistentDataDir(const std::string& dir) { gData = dir; }
void SetAssetsDir(const std::string& dir) { gAssets = dir; }

}  // namespace rr::Paths
