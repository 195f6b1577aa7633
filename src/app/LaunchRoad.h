// LaunchRoad: where `rimrider` opens when no scene or level is asked for. It reads the player's
// save (the backup when the main file is broken, a new player when neither can be read) and
// hands back the level LevelRoad puts that player on.
#pragma once

#include <cstdint>
#include <string>

namespace rr::app {

class LaunchRoad {
 public:
  /// The level to open for the save at `savePath` (SaveFile::Path() in the game).
  static int32_t StartLevel(const std::string& savePath);
};

}  // namespace rr::app
