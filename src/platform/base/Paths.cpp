#include "platform/base/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
std::string ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string AssetsBeside(const std::string& exeDir) {
  if (exeDir.empty()) return "";
  const std::filesystem::path dir(exeDir);
  for (const std::filesystem::path& candidate : {dir.parent_path() / INSTALLED_ASSETS, dir / BUILD_ASSETS})
    if (Files::IsDirectory(candidate.string())) return candidate.lexically_normal().string();
  return "";
}

const std::string& AssetsDir() {
  if (gAssets.empty()) {
    const char* v = std::getenv("RIMRIDER_ASSETS");
    if (v && *v) gAssets = v;
    else if (std::string found = AssetsBeside(ExecutableDir()); !found.empty()) gAssets = found;
    // Nowhere: the installed place, which the loaders' errors then name.
    else gAssets = (std::filesystem::path(ExecutableDir()).parent_path() / INSTALLED_ASSETS).string();
  }
  return gAssets;
}
std::string Asset(const std::string& relative) { return AssetsDir() + "/" + relative; }

void SetConfigDir(const std::string& dir) { gConfig = dir; }
void SetPersistentDataDir(const std::string& dir) { gData = dir; }
void SetAssetsDir(const std::string& dir) { gAssets = dir; }

}  // namespace rr::Paths
