#include "app/LaunchRoad.h"

#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "progress/SaveFile.h"

namespace rr::app {

namespace {
constexpr int32_t kFirstLevel = 1;  // once it is won, the game opens on the map

// As the data manager reads it: no save (a dangling link too) is a new player, whatever backup
// lies about; a broken one gives way to its backup.
PlayerData ReadSave(const std::string& path) {
  if (!Files::Exists(path)) return PlayerData{};
  for (const std::string& p : {path, SaveFile::BackupPath(path)}) {
    if (!Files::Exists(p)) continue;
    try {
      return SaveFile::ReadFile(p);
    } catch (const SaveFile::Error& e) {
      Log::Warning(std::string("launch: cannot read the save, trying the next copy: ") + e.what());
    }
  }
  return PlayerData{};
}
}  // namespace

bool LaunchRoad::OpensOnMap(const std::string& savePath) {
  const bool map = ReadSave(savePath).GetLevelStatus(kFirstLevel) == LevelStatus::Completed;
  if (map) Log::Info("launch: opening the map");
  return map;
}

int32_t LaunchRoad::StartLevel(const std::string& savePath) {
  const int32_t level = LevelRoad::StartLevel(ReadSave(savePath), LevelLookup::Default());
  Log::Info("launch: opening level " + std::to_string(level));
  return level;
}

}  // namespace rr::app
