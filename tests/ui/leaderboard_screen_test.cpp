// The map's leaderboard screen against our service on loopback and against one that never
// answers: the rows arrive in later frames behind the loading indicator, or the network-error
// dialog comes once, at 12 s, and leads back to the map. No frame waits on the network.
#include <gtest/gtest.h>

#include "OptionalDependency.h"
#include "online/ClientKit.h"
#include "online/RawPeer.h"
#include "online/UI_Leaderboard.h"
#include "server/ServiceKit.h"
#include "ui/MapSceneKit.h"
#include "ui/ModalWindowPanel.h"

namespace rr::test {
namespace {

constexpr const char* kMap = R"({"nodes": [
  {"level": 0, "position": [0, 0], "next": [1]}, {"level": 1, "position": [4, 0]}]})";

class LeaderboardScreen : public MapSceneKit {
 protected:
  void BeforeBuild(World& w) override {
    Settings::SetString(LeaderboardClient::URL_KEY, url);
    Settings::SetInt(LeaderboardClient::TIMEOUT_KEY, LeaderboardClient::MAX_TIMEOUT_SECONDS);
    auto fake = std::make_unique<FakeSignIn>();
    fake->id = userId;
    w.CreateObject("AuthManager")->AddComponent<AuthManager>()->UseProvider(std::move(fake));
    LeaderboardClient::AddTo(w);
  }
  void Open() {
    Start(kMap, SaveWith({0, 1}, {}, 1), 5);
    screen()->MapClose();
    screen()->OpenHighscores();
  }
  UI_Leaderboard* board() { return screen()->leaderboardLoader.get(); }
  bool Loading() { return board()->LeaderboardLoader->activeSelf(); }
  std::vector<int> Ranks(const Ref<GameObject>& list) {
    std::vector<int> out;
    for (GameObject* row : list->children())
      if (!row->destroyPending()) out.push_back(row->GetComponent<UI_Leaderboard_Entry>()->rank());
    return out;
  }

  TempSettings settings;
  std::string userId = "5";  // the signed-in player's id
  std::string url;
};

TEST_F(LeaderboardScreen, ShowsTheTopRowsAndThoseAroundThePlayerFromOurService) {
  ServiceKit service{StoreKind::Sqlite};
  if (!service.ok()) RIMRIDER_SKIP_WITHOUT(service.skip);
  for (int u = 1; u <= 20; ++u) service.store->Submit(1, u, "p" + std::to_string(u), 6000 + 100 * u);
  url = service.url();
  userId = "12";
  Open();
  EXPECT_EQ(screen()->currentScreen, ScreenType::Leaderboard);
  EXPECT_TRUE(Loading()) << "the request is out";
  int frames = 0;
  // The fill completes with the top eight; the panels' own requests follow.
  while ((board()->isLoading() || world->Service<HttpService>().inFlight() > 0) && frames++ < 2000) {
    world->Service<HttpService>().WaitForActivity(5);
    Run(1);
  }
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(screen()->DialogShown());
  EXPECT_EQ(Ranks(screen()->leaderboardTopEntryContainer), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ranks(screen()->leaderboardAroundEntryContainer), (std::vector<int>{11, 12, 13}));

  screen()->Back();
  Run(30);
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map);
  EXPECT_TRUE(Ranks(screen()->leaderboardTopEntryContainer).empty()) << "the rows go with the screen";
}

TEST_F(LeaderboardScreen, AServiceThatNeverAnswersGetsTheErrorDialogOnceAt12Seconds) {
  RawPeer silent(RawPeer::Hang);
  url = silent.url();
  Open();
  Seconds(11.9f);
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(screen()->DialogShown()) << "frames go on while the request hangs";
  Seconds(0.2f);
  ASSERT_TRUE(screen()->DialogShown());
  EXPECT_EQ(screen()->modalWindowPanel->message().entry().key, UI_Leaderboard::ERROR_KEY);
  Seconds(13);
  EXPECT_TRUE(screen()->DialogShown()) << "one dialog per loading, still up";
  screen()->modalWindowPanel->Confirm();
  Seconds(1);
  EXPECT_FALSE(screen()->DialogShown());
  EXPECT_FALSE(board()->isLoading());
  EXPECT_EQ(screen()->currentScreen, ScreenType::Map) << "back on the map";
}

}  // namespace
}  // namespace rr::test
