// DesktopAdProvider: the advertising provider of the desktop edition. There are no
// advertisements on desktop, so every rewarded video is granted as soon as it is shown: the
// game's dialogs still ask, and the reward follows at once. A placement the game does not
// know is logged ("Invalid placementId: ") and granted at once, as a store platform does for
// an invalid placement. Showing with nothing loaded is logged and does nothing.
#pragma once

#include <string>

#include "online/IAdProvider.h"

namespace rr {

class DesktopAdProvider : public IAdProvider {
 public:
  void LoadRewardVideo(const std::string& placementId, Action onVideoAdComplete, Action onVideoAdFailed) override;
  void ShowRewardVideo() override;
  Routine LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete, Action onVideoAdFailed) override;
  bool IsInitialized() override { return true; }
  bool HasFailed() override { return false; }

  /// True for the placements the game uses ("146", "147", "148").
  static bool IsValidPlacement(const std::string& placementId);

 private:
  bool _loaded = false;       // a video waits to be shown
  std::string _placementId;   // the loaded video's placement
  Action _onComplete;         // the loaded video's reward
};

}  // namespace rr
