// IAdProvider: what the advertisement manager asks of an advertising platform: start-up
// state, and rewarded videos for a placement. A video's `onVideoAdComplete` runs once the
// player has watched it; `onVideoAdFailed` (may be empty) runs when it cannot be shown. The
// desktop edition's provider grants every reward at once; the mock does the same for tests.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace rr {

class IAdProvider {
 public:
  using Action = std::function<void()>;

  virtual ~IAdProvider() = default;
  /// Prepares a rewarded video for a placement; it replaces any earlier one.
  virtual void LoadRewardVideo(const std::string& placementId, Action onVideoAdComplete, Action onVideoAdFailed) = 0;
  /// Shows the prepared video.
  virtual void ShowRewardVideo() = 0;
  /// Prepares and shows a video as a timed routine, which the caller starts or awaits.
  virtual Routine LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete,
                                         Action onVideoAdFailed) = 0;
  virtual bool IsInitialized() = 0;
  virtual bool HasFailed() = 0;
};

}  // namespace rr
