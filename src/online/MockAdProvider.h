// MockAdProvider: the test stand-in for an advertising platform: always initialized, never
// failed, and every rewarded video is granted at once (its completion action runs inside
// LoadAndShowRewardVideo). Loading and showing on their own do nothing.
#pragma once

#include "online/IAdProvider.h"

namespace rr {

class MockAdProvider : public IAdProvider {
 public:
  void LoadRewardVideo(const std::string&, Action, Action) override {}
  void ShowRewardVideo() override {}
  Routine LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete, Action onVideoAdFailed) override;
  bool IsInitialized() override { return true; }
  bool HasFailed() override { return false; }
};

}  // namespace rr
