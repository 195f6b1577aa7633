#include "online/MockAdProvider.h"

namespace rr {

Routine MockAdProvider::LoadAndShowRewardVideo(std::string, Action onVideoAdComplete, Action) {
  if (onVideoAdComplete) onVideoAdComplete();
  co_return;
}

}  // namespace rr
