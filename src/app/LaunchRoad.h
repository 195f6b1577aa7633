// LaunchRoad: where `rimrider` opens when no scene or level is asked for. It reads the player's
// save (the backup when the main file is broken, a new player when neither can be read) and
// hands back where that player goes: a returning player (level 1 completed) onto the map, where
// the cursor waits on the last level attempted; anyone else to the level LevelRoad puts them on
// (the tutorial, then level 1).
#pragma once

#include <cstdint>
#include <string>

namespace rr::app {

class LaunchRoad {
 public:
  /// Level 1 is completed in the save at `savePath`: the game opens on the map.
  static bool OpensOnMap(const std::string& savePath);
  /// The level to open for the save at `savePath` (SaveFile::Path() in the game) otherwise.
  static int32_t StartLevel(const std::string& savePath);
};

}  // namespace rr::app
