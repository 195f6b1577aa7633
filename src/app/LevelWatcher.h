// LevelWatcher: designer mode (--level-dir DIR --watch). It looks at the modification times of
// the files in a level folder once a second and tells when one was saved, added or removed. The
// fight plays from a copy of the folder's last good state, so a broken edit (or a restart after
// one) keeps the last good script playing while the error shows on screen and in the log.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rr {
class World;
}

namespace rr::app {

class LevelWatcher {
 public:
  static constexpr double POLL_SECONDS = 1.0;  // seconds between two looks at the folder
  static constexpr const char* ERROR_OBJECT = "Level Watch Error";
  static constexpr int ERROR_SORTING_ORDER = 2000;  // above every canvas, the scene switch fade included
  /// The line under a shown error: what the fight plays meanwhile.
  static constexpr const char* KEEPS_PLAYING = "The last good copy of the level keeps playing.";

  /// Watches `folder`; its present files are the starting point. `playRoot` is where the copy
  /// the fight plays from is kept (a fresh folder under the system's temporary folder when empty).
  explicit LevelWatcher(std::string folder, std::string playRoot = "");
  ~LevelWatcher();
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  /// Called every frame with the run's real time; looks at the folder when POLL_SECONDS have
  /// passed since the last look. True when something changed.
  bool Poll(double realSeconds);
  /// Looks at the folder now. True when something changed since the last look.
  bool LookNow();

  /// Checks the watched folder the way the fight's loader reads it; on success copies it to
  /// the play folder and returns "", else returns the located errors, one a line, and leaves
  /// the play folder as it was.
  std::string Accept();
  /// The copy of the last good state the fight is played from.
  const std::string& playFolder() const { return _playFolder; }

  /// Puts `error` on screen above everything in the current scene, in a column along the left
  /// edge clear of the HUD ("" removes it).
  static void ShowError(World& world, const std::string& error);

 private:
  using Stamps = std::map<std::string, std::filesystem::file_time_type>;
  Stamps Read() const;

  std::string _folder;
  std::string _playFolder;
  bool _ownsPlayRoot = false;
  std::string _playRoot;
  Stamps _stamps;
  double _lastLook = 0;
};

}  // namespace rr::app
