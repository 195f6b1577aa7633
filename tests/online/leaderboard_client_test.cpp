// The leaderboard client against our own service on loopback (SQLite, and PostgreSQL when
// installed): panel fills for players ranked 5 and 12 and for players without a time, the
// 300 s cache, the one-fill-at-a-time guard, the submission rules and the player id.
#include <gtest/gtest.h>

#include "online/ClientKit.h"
#include "OptionalDependency.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "presentation/TimeFormat.h"
#include "server/ServiceKit.h"

using namespace rr;
using namespace rr::test;

namespace {

// 20 players on `level`, player u ranked u with 6000 + 100·u ms.
void Seed(rrlb::ScoreStore& store, int level, int players = 20) {
  // Player 5 gets 6500 ms and player 12 gets 7200 ms, so the id, the rank and the name's number
  // agree and the tests can read one from another.
  for (int u = 1; u <= players; ++u) store.Submit(level, u, "p" + std::to_string(u), 6000 + 100 * u);
}

class ClientAgainstService : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (!service.ok()) RIMRIDER_SKIP_WITHOUT(service.skip);
    level = FreshLevel();
    Seed(*service.store, level);
  }
  ServiceKit service{GetParam()};
  int level = 0;
};

}  // namespace

TEST_P(ClientAgainstService, PlayerRankedFiveGetsTheTopEightSplitThreeFiveWithTheirRowMarked) {
  ClientKit kit(service.url());
  kit.signIn->id = "5";
  LogCapture log;
  kit.Fill(level);
  EXPECT_EQ(kit.completed, 1);
  EXPECT_EQ(kit.failed, 0);
  EXPECT_FALSE(kit.client->requestSent());
  EXPECT_EQ(ClientKit::Ranks(kit.top), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ClientKit::Ranks(kit.around), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(ClientKit::Rows(kit.around)[1], (Row{"p5", Utilities::FormatTimeFromMS(6500), 5, true}));
  EXPECT_FALSE(ClientKit::Rows(kit.around)[0].player);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Found top 8 correctly!"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "User exists in leaderboard, populating top 8 from server"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Setting request sent to false"));
  EXPECT_EQ(service.Count("GET /api/GetLeaderboard/" + std::to_string(level) + "/TopN?count=8 200"), 1);
  EXPECT_EQ(service.Count("GET /api/CheckUserExists/" + std::to_string(level) + "/5 200"), 1);
}

TEST_P(ClientAgainstService, PlayerRankedTwelveGetsTheTopThreeAndTheRowsAroundThem) {
  ClientKit kit(service.url());
  kit.signIn->id = "12";
  LogCapture log;
  kit.Fill(level, 5);
  EXPECT_EQ(kit.completed, 1);
  EXPECT_EQ(ClientKit::Ranks(kit.top), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ClientKit::Ranks(kit.around), (std::vector<int>{10, 11, 12, 13, 14}));
  for (const Row& r : ClientKit::Rows(kit.around)) EXPECT_EQ(r.player, r.rank == 12) << r.rank;
  EXPECT_TRUE(log.Has(LogLevel::Warning, "User exists but is not within top 8"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Filling top users in leaderboard"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "p1, 6100, 1"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "p12, 7200, 12"));
  EXPECT_EQ(log.Count(LogLevel::Warning) >= 2, true);
  const std::string l = std::to_string(level);
  EXPECT_EQ(service.Count("GET /api/GetLeaderboard/" + l + "/Top3 200"), 1);
  EXPECT_EQ(service.Count("GET /api/GetLeaderboard/" + l + "?count=5&userId=12 200"), 1);
  const LeaderboardClientCache* cache = kit.client->FindCache(level);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetTopThree().size(), 3u);
  EXPECT_EQ(cache->GetAroundUser().size(), 5u);
  EXPECT_EQ(cache->GetTopEight().size(), 8u);
}

TEST_P(ClientAgainstService, SubmitsWinsOfSixSecondsAndMoreOnly) {
  ClientKit kit(service.url());
  kit.signIn->id = "77";
  const int other = FreshLevel();
  LogCapture log;
  kit.client->SendScoreToServer(UserObject{77, "ann", 5999, other});
  kit.Settle();
  EXPECT_FALSE(service.store->Exists(other, 77));
  EXPECT_EQ(kit.http().sentCount(), 0u) << "5999 ms is never sent";
  kit.client->SendScoreToServer(UserObject{77, "ann", 6000, other});
  kit.Settle();
  EXPECT_TRUE(service.store->Exists(other, 77));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Completed!"));
  EXPECT_EQ(service.store->Top(other, 1)[0], (rrlb::ScoreRow{77, "ann", 6000, 1}));
  // A refusal is logged as an error, not as a success.
  log.Clear();
  kit.client->SendScoreToServer(UserObject{77, std::string(80, 'x'), 7000, other});
  kit.Settle();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Score not accepted: HTTP 400 Username must have 1..64 bytes"));
  EXPECT_FALSE(log.Has(LogLevel::Info, "Completed!"));
  // Someone else's id is not sent under this player's name.
  kit.client->SendScoreToServer(UserObject{78, "bob", 9000, other});
  kit.Settle();
  EXPECT_FALSE(service.store->Exists(other, 78));
}

// The fight flow reaches the client only through its two interfaces: the score record of a win
// and the identity it is sent under.
TEST_P(ClientAgainstService, TheFightFlowsScoreRecordReachesTheService) {
  ClientKit kit(service.url());
  kit.signIn->id = "41";
  const int level = FreshLevel();
  ScoreSink* sink = kit.world.Find<ScoreSink>();
  const SignInService* identity = kit.world.Find<SignInService>();
  ASSERT_EQ(sink, static_cast<ScoreSink*>(kit.client));
  ASSERT_NE(identity, nullptr);
  EXPECT_TRUE(identity->IsSignedIn());
  EXPECT_EQ(identity->UserId(), "41");
  EXPECT_EQ(identity->UserName(), "ann");
  // The win's recording follows the score; this service does not verify replays, which costs
  // a log line and nothing else.
  struct OneRecording : ReplaySource {
    std::vector<int32_t> asked;
    std::string WinRecording(int32_t levelId) override {
      asked.push_back(levelId);
      return "rimrider-recording 2\n";
    }
  } replays;
  kit.world.Register<ReplaySource>(&replays);
  LogCapture log;
  sink->SendScoreToServer(ScoreRecord{41, "ann", 83456, level});
  kit.Settle();
  EXPECT_EQ(service.store->Top(level, 1)[0], (rrlb::ScoreRow{41, "ann", 83456, 1}));
  EXPECT_EQ(replays.asked, std::vector<int32_t>{level});
  EXPECT_TRUE(log.Has(LogLevel::Info, "The leaderboard service does not verify replays; the time stays unproven"));
  kit.world.Unregister<ReplaySource>(&replays);
  kit.signIn->fails = true;  // a failing store SDK is "not signed in", never an exception in the fight
  EXPECT_FALSE(identity->IsSignedIn());
}

INSTANTIATE_TEST_SUITE_P(Stores, ClientAgainstService, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::PostgresRedis),
                         [](const auto& info) { return KindName(info.param); });

namespace {
// The same seeded level on SQLite alone, for behaviour that lies in the client and not in the
// store.
class LeaderboardClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Here a missing store is a failure, not a skip. A fatal failure in SetUp also keeps the test
    // body from running.
    ASSERT_TRUE(service.ok()) << service.skip;
    level = FreshLevel();
    Seed(*service.store, level);
  }
  ServiceKit service{StoreKind::Sqlite};
  int level = 0;
};
}  // namespace

TEST_F(LeaderboardClientTest, ReopeningWithinTheCacheTimeAsksOnlyWhetherThePlayerExists) {
  ClientKit kit(service.url());
  kit.signIn->id = "5";
  const std::string topN = "GET /api/GetLeaderboard/" + std::to_string(level) + "/TopN?count=8 ";
  const std::string exists = "GET /api/CheckUserExists/" + std::to_string(level) + "/5 ";
  kit.Fill(level);
  kit.world.Frame(299.0f);  // real seconds
  for (GameObject* p : {kit.top, kit.around})
    for (GameObject* ch : p->children()) kit.world.Destroy(ch);
  LogCapture log;
  kit.Fill(level);
  EXPECT_EQ(kit.completed, 1);
  EXPECT_EQ(service.Count(topN), 1);
  EXPECT_EQ(service.Count(exists), 2);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "User exists in leaderboard, populating top 8 from cache"));
  EXPECT_EQ(ClientKit::Ranks(kit.around), (std::vector<int>{4, 5, 6, 7, 8}));
  // Past 300 s the top eight is fetched again.
  kit.world.Frame(2.0f);
  kit.Fill(level);
  EXPECT_EQ(service.Count(topN), 2);
  EXPECT_EQ(service.Count(exists), 3);
}

TEST_F(LeaderboardClientTest, ASecondFillWhileOneWaitsIsIgnored) {
  ClientKit kit(service.url());
  kit.signIn->id = "5";
  int completedA = 0, completedB = 0;
  kit.client->GenericFillLeaderboard(level, 5, kit.top, kit.around, kit.row, [&] { ++completedA; }, nullptr);
  EXPECT_TRUE(kit.client->requestSent());
  kit.client->GenericFillLeaderboard(level, 5, kit.top, kit.around, kit.row, [&] { ++completedB; }, nullptr);
  kit.Settle();
  EXPECT_EQ(completedA, 1);
  EXPECT_EQ(completedB, 0);
  EXPECT_EQ(kit.http().sentCount(), 2u) << "one top eight, one existence";
  EXPECT_FALSE(kit.client->requestSent());
  kit.client->GenericFillLeaderboard(level, 5, kit.top, kit.around, kit.row, [&] { ++completedB; }, nullptr);
  kit.Settle();
  EXPECT_EQ(completedB, 1) << "after the first completes, a fill works again";
}

TEST_F(LeaderboardClientTest, APlayerWithoutATimeSeesTheTopEightUnmarked) {
  ClientKit kit(service.url());
  kit.signIn->id = "555";
  LogCapture log;
  kit.Fill(level);
  EXPECT_EQ(kit.completed, 1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "User does not exist in leaderboard, filling top 8 from server"));
  EXPECT_EQ(ClientKit::Ranks(kit.top), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ClientKit::Ranks(kit.around), (std::vector<int>{4, 5, 6, 7, 8}));
  for (const Row& r : ClientKit::Rows(kit.around)) EXPECT_FALSE(r.player);
}

TEST_F(LeaderboardClientTest, WithoutIdentityTheIdIsMinus999AndNothingIsSubmitted) {
  ClientKit kit(service.url());
  kit.signIn->signedIn = false;
  EXPECT_EQ(kit.client->GetUserId(), -999);
  EXPECT_FALSE(MakeWinRecord(*kit.client, kit.world.Find<SignInService>(), level, 7.5).has_value());
  kit.client->SendScoreToServer(UserObject{-999, "", 7500, level});
  kit.Settle();
  EXPECT_EQ(kit.http().sentCount(), 0u);

  struct Case {
    const char* what;
    bool signedIn;
    std::string id;
    bool fails;
    int32_t expected;
  };
  const Case cases[] = {
      {"signed in", true, "42", false, 42},
      {"not signed in", false, "42", false, -999},
      {"id not a number", true, "abc", false, -999},
      {"id with trailing text", true, "42x", false, -999},
      {"id beyond 32 bits", true, "4294967296", false, -999},
      {"asking fails", true, "42", true, -999},
  };
  for (const Case& c : cases) {
    kit.signIn->signedIn = c.signedIn;
    kit.signIn->id = c.id;
    kit.signIn->fails = c.fails;
    LogCapture log;
    EXPECT_EQ(kit.client->GetUserId(), c.expected) << c.what;
    EXPECT_EQ(log.Has(LogLevel::Warning, "Couldn't get user id from AuthManager, using userid -999"), c.fails) << c.what;
  }
  kit.client->USE_MOCK_USER = true;
  kit.client->mockUserId = 31;
  kit.client->username = "designer";
  EXPECT_EQ(kit.client->GetUserId(), 31);
  const SignInService* identity = kit.world.Find<SignInService>();
  auto record = MakeWinRecord(*kit.client, identity, level, 6.0);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->userId, 31);
  EXPECT_EQ(record->userName, "designer");
  EXPECT_EQ(record->inGameTime, 6000);
  EXPECT_EQ(record->partitionKey, level);
  EXPECT_EQ(MakeWinRecord(*kit.client, identity, level, 5.9999)->inGameTime, 5999) << "truncated, not rounded";
}

TEST_F(LeaderboardClientTest, TheClientIsOneInstanceThatOutlivesSceneSwitches) {
  // An empty scene to switch to: whatever is still there afterwards was carried over, not created
  // by the scene.
  Scenes::Register("leaderboard_test_empty", [](World&) {});
  ClientKit kit(service.url());
  EXPECT_EQ(LeaderboardClient::Instance, kit.client);
  GameObject* second = kit.world.CreateObject("Another");
  // The newcomer gives way: after the next frame its object is gone and Instance still points to
  // the first client.
  second->AddComponent<LeaderboardClient>();
  kit.world.Frame();
  EXPECT_EQ(LeaderboardClient::Instance, kit.client);
  EXPECT_EQ(kit.world.FindObject("Another"), nullptr) << "a later client removes itself";
  kit.world.LoadSceneNow("leaderboard_test_empty");
  kit.world.Frame();
  EXPECT_EQ(LeaderboardClient::Instance, kit.client);
  EXPECT_NE(kit.world.FindObject("LeaderboardClient"), nullptr);
}

TEST_F(LeaderboardClientTest, SettingsPointTheClientAtTheServiceAndBadValuesFallBack) {
  TempSettings s;
  Settings::SetString(LeaderboardClient::URL_KEY, "https://scores.example.org/");
  Settings::SetInt(LeaderboardClient::TIMEOUT_KEY, 9);
  {
    World w;
    auto* c = w.CreateObject("c")->AddComponent<LeaderboardClient>();
    // The closing slash is dropped. The settings are read when the component is added; no frame
    // has run yet.
    EXPECT_EQ(c->baseUrl(), "https://scores.example.org");
    EXPECT_EQ(c->requestTimeout, 9);
  }
  // Neither value is usable: the URL is not a web address and the timeout is zero. Each falls back
  // to its own default and logs one warning, which makes the two counted below.
  Settings::SetString(LeaderboardClient::URL_KEY, "file:///etc/passwd");
  Settings::SetInt(LeaderboardClient::TIMEOUT_KEY, 0);
  LogCapture log;
  World w;
  auto* c = w.CreateObject("c")->AddComponent<LeaderboardClient>();
  EXPECT_EQ(c->baseUrl(), LeaderboardClient::DEFAULT_BASE_URL);
  EXPECT_EQ(c->requestTimeout, LeaderboardClient::DEFAULT_TIMEOUT_SECONDS);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}
