#include "online/DesktopAdProvider.h"

#include <utility>

#include "online/AdManager.h"
#include "platform/base/Log.h"

namespace rr {

bool DesktopAdProvider::IsValidPlacement(const std::string& placementId) {
  return placementId == AdManager::REVIVE_PLACEMENT || placementId == AdManager::RENT_PLACEMENT ||
         placementId == AdManager::SWAP_RENTAL_PLACEMENT || placementId == AdManager::UNLOCK_SECTION_PLACEMENT;
}

void DesktopAdProvider::LoadRewardVideo(const std::string& placementId, Action onVideoAdComplete, Action) {
  // Nothing to download and nothing that can fail: the reward is ready as soon as it is asked for.
  _loaded = true;
  _placementId = placementId;
  _onComplete = std::move(onVideoAdComplete);
}

void DesktopAdProvider::ShowRewardVideo() {
  if (!_loaded) {
    Log::Error("Can't show reward video");
    return;
  }
  _loaded = false;
  Action reward = std::move(_onComplete);
  _onComplete = nullptr;
  if (reward) reward();
}

Routine DesktopAdProvider::LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete,
                                                  Action onVideoAdFailed) {
  if (!IsValidPlacement(placementId)) {
    Log::Error("Invalid placementId: " + placementId);
    if (onVideoAdComplete) onVideoAdComplete();
    co_return;
  }
  LoadRewardVideo(placementId, std::move(onVideoAdComplete), std::move(onVideoAdFailed));
  ShowRewardVideo();
}

}  // namespace rr
