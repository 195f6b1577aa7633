#include "online/AdManager.h"

#include <utility>

#include "online/DesktopAdProvider.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void AdManager::AddTo(World& world) {
  if (world.Find<AdManager>()) return;
  world.CreateObject("AdManager")->AddComponent<AdManager>();
}

void AdManager::OnCreate() {
  if (!ClaimInstance()) return;
  world().KeepAcrossScenes(&gameObject());
}

void AdManager::OnStart() { StartRoutine(StartProvider()); }

Routine AdManager::StartProvider() {
  if (!adProvider) adProvider = std::make_unique<DesktopAdProvider>();
  auto settled = [this] { return !adProvider || adProvider->IsInitialized() || adProvider->HasFailed(); };
  if (!settled()) co_await WaitUntil(settled);
  if (!adProvider) co_return;
  if (adProvider->HasFailed()) {
    Log::Error("Ad provider failed to initialize.");
    _hasFailed = true;
  } else {
    _initialized = true;
  }
}

Routine AdManager::LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete, Action onVideoAdFailed) {
  // One outcome per request, whatever the platform calls back, and however often.
  auto settled = std::make_shared<bool>(false);
  Action complete = [settled, done = std::move(onVideoAdComplete)] {
    if (*settled) return;
    *settled = true;
    if (done) done();
  };
  Action failed = [settled, fail = std::move(onVideoAdFailed)] {
    if (*settled) return;
    *settled = true;
    if (fail) fail();
  };
  if (!adProvider) {
    Log::Warning("AdManager: no advertisement provider; the video for placement " + placementId + " is not shown");
    failed();
    co_return;
  }
  co_await adProvider->LoadAndShowRewardVideo(std::move(placementId), std::move(complete), std::move(failed));
}

}  // namespace rr
