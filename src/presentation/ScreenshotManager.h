// ScreenshotManager: screenshots of the game, kept across scenes (one per World). F12 saves the
// frame as a PNG in the "screenshots" folder of the data folder, named "Screenshot" and the
// local time ("Screenshot01_03_2027_13_45_07.PNG"), logs "Screenshot taken: " with the path and
// says so on screen (after the picture, so the notice is not in it). With `automatic` on (a
// scene's choice) it also saves one every autoDelay seconds, in the data folder itself. A frame
// that is not drawn (a headless run draws only the frames it shows) keeps the request for the
// next drawn one.
#pragma once

#include <ctime>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class World;

class ScreenshotManager : public SingleInstance<ScreenshotManager> {
 public:
  static constexpr const char* FOLDER = "screenshots";
  static constexpr const char* LOG_PREFIX = "Screenshot taken: ";

  // Authored.
  float autoDelay = 2;      // seconds between automatic screenshots
  bool automatic = false;   // the automatic taker (off unless a scene carries it)

  int taken = 0;            // screenshots saved
  std::string lastPath;     // the last one's path

  /// "Screenshot" + MM_dd_yyyy_HH_mm_ss + ".PNG" for the local time `t`.
  static std::string FileName(const std::tm& t);
  /// Asks for a screenshot of the next drawn frame: into FOLDER of the data folder, or the data
  /// folder itself (the automatic ones).
  void Request(bool intoDataFolder = false);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;

  /// The manager of `world` (made the first time).
  static void AddTo(World& world);

 private:
  Routine Automatic();
  bool _pending = false;
  bool _intoDataFolder = false;
};

}  // namespace rr
