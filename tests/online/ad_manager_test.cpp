// Rewarded videos: the manager's start-up with its provider, the desktop provider granting
// every reward at once (an unknown placement too, logged), and a provider that fails or calls
// back more than once still giving each request exactly one outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/AdManager.h"
#include "online/DesktopAdProvider.h"
#include "online/MockAdProvider.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace rr::test {
namespace {

using Calls = std::vector<std::string>;

// Starts requests as a screen would: the routine belongs to the caller.
struct Caller : Component {
  Calls calls;
  void Ask(const std::string& placement) {
    StartRoutine(Find<AdManager>()->LoadAndShowRewardVideo(
        placement, [this, placement] { calls.push_back("complete " + placement); },
        [this, placement] { calls.push_back("failed " + placement); }));
  }
};

// A platform that is not reachable: start-up fails, and so does every video a frame later,
// after which it reports the failure once more and a late completion as well.
struct FailingProvider : IAdProvider {
  int requests = 0;
  void LoadRewardVideo(const std::string&, Action, Action) override {}
  void ShowRewardVideo() override {}
  Routine LoadAndShowRewardVideo(std::string, Action complete, Action failed) override {
    ++requests;
    co_await NextFrame();
    failed();
    failed();
    complete();
  }
  bool IsInitialized() override { return false; }
  bool HasFailed() override { return true; }
};

struct AdManagerTest : ::testing::Test {
  World w;
  Caller* caller = nullptr;
  void SetUp() override {
    AdManager::AddTo(w);
    caller = w.CreateObject("Revive Button")->AddComponent<Caller>();
  }
};

TEST_F(AdManagerTest, DesktopProviderGrantsEveryPlacementAtOnce) {
  LogCapture log;
  w.Frame();
  AdManager* ads = w.Find<AdManager>();
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(dynamic_cast<DesktopAdProvider*>(ads->adProvider.get()), nullptr) << "the desktop edition's provider";
  EXPECT_TRUE(ads->Initialized());
  EXPECT_FALSE(ads->HasFailed());

  for (const char* placement : {"146", "147", "148", "999"}) caller->Ask(placement);
  w.Frame();
  EXPECT_EQ(caller->calls, (Calls{"complete 146", "complete 147", "complete 148", "complete 999"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Invalid placementId: 999"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the game's own placements are valid";

  DesktopAdProvider bare;
  bare.ShowRewardVideo();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Can't show reward video"));
}

TEST_F(AdManagerTest, FailingProviderCallsTheFailureActionOnce) {
  LogCapture log;
  auto provider = std::make_unique<FailingProvider>();
  FailingProvider* p = provider.get();
  w.Find<AdManager>()->adProvider = std::move(provider);
  w.Frame();
  w.Frame();
  AdManager* ads = w.Find<AdManager>();
  EXPECT_TRUE(ads->HasFailed());
  EXPECT_FALSE(ads->Initialized());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Ad provider failed to initialize."));

  caller->Ask("146");
  for (int i = 0; i < 3; ++i) w.Frame();
  EXPECT_EQ(p->requests, 1) << "requests still go to a provider that failed to start";
  EXPECT_EQ(caller->calls, Calls{"failed 146"}) << "one outcome, the first";

  // Without any provider the request fails at once, and an empty failure action is fine.
  ads->adProvider.reset();
  caller->Ask("148");
  w.Frame();
  EXPECT_EQ(caller->calls, (Calls{"failed 146", "failed 148"}));
  caller->StartRoutine(ads->LoadAndShowRewardVideo("146", [] {}));
  w.Frame();
}

TEST_F(AdManagerTest, OneManagerForTheWholeRunAndTheMockGrants) {
  Scenes::Register("m_Next", [](World& world) { AdManager::AddTo(world); });
  w.Frame();
  AdManager* first = w.Find<AdManager>();
  first->adProvider = std::make_unique<MockAdProvider>();
  w.LoadSceneNow("m_Next");
  w.Frame();
  EXPECT_EQ(w.Find<AdManager>(), first) << "kept across the switch; the new scene's call adds none";
  Caller* next = w.CreateObject("Map")->AddComponent<Caller>();
  next->Ask("148");
  w.Frame();
  EXPECT_EQ(next->calls, Calls{"complete 148"});
}

}  // namespace
}  // namespace rr::test
