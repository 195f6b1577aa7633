// The score stores, each test run against SQLite, PostgreSQL, and PostgreSQL with the Redis rank index: best time per player and
// level, the tie rule, top N, the rows around a player, and submissions from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "leaderboard/IndexedStore.h"
#include "leaderboard/LeaderboardServer.h"
#include "server/StoreKit.h"
#include "OptionalDependency.h"

using namespace rr::test;
using rrlb::ScoreRow;

namespace {

class ScoreStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    std::string skip;
    store = MakeStore(GetParam(), skip);
    if (!store) RIMRIDER_SKIP_WITHOUT(skip);
  }
  std::unique_ptr<rrlb::ScoreStore> store;
};

std::vector<int32_t> Users(const std::vector<ScoreRow>& rows) {
  std::vector<int32_t> out;
  for (const auto& r : rows) out.push_back(r.userId);
  return out;
}
std::vector<int32_t> Ranks(const std::vector<ScoreRow>& rows) {
  std::vector<int32_t> out;
  for (const auto& r : rows) out.push_back(r.rank);
  return out;
}

}  // namespace

TEST_P(ScoreStoreTest, KeepsTheBestTimePerPlayerAndLevelAndTheLatestName) {
  const int32_t level = FreshLevel(), other = FreshLevel();
  EXPECT_TRUE(store->Submit(level, 7, "ann", 9000));
  EXPECT_FALSE(store->Submit(level, 7, "ann", 9500)) << "a worse time changes nothing";
  EXPECT_FALSE(store->Submit(level, 7, "ann", 9000)) << "an equal time changes nothing";
  EXPECT_TRUE(store->Submit(level, 7, "Ann B.", 8000));
  EXPECT_FALSE(store->Submit(level, 7, "Ann C.", 8800));
  EXPECT_TRUE(store->Submit(other, 7, "Ann C.", 12000));

  auto top = store->Top(level, 10);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0], (ScoreRow{7, "Ann C.", 8000, 1}));
  EXPECT_EQ(store->PlayerCount(level), 1);
  EXPECT_EQ(store->PlayerCount(other), 1);
  EXPECT_TRUE(store->Exists(level, 7));
  EXPECT_FALSE(store->Exists(level, 8));
  EXPECT_FALSE(store->Exists(FreshLevel(), 7));
  EXPECT_TRUE(store->Around(level, 8, 5).empty()) << "no rows around a player without a time";
}

TEST_P(ScoreStoreTest, EqualTimesRankByWhoSetThemFirst) {
  const int32_t level = FreshLevel();
  store->Submit(level, 30, "c", 7000);
  store->Submit(level, 10, "a", 7000);
  store->Submit(level, 20, "b", 6500);
  store->Submit(level, 40, "d", 7000);
  store->Submit(level, 40, "d", 7000);  // resubmitting the same time keeps the place
  EXPECT_EQ(Users(store->Top(level, 10)), (std::vector<int32_t>{20, 30, 10, 40}));
  EXPECT_EQ(Ranks(store->Top(level, 10)), (std::vector<int32_t>{1, 2, 3, 4}));
  // Improving to a time someone already has puts the player behind them.
  store->Submit(level, 20, "b", 7000);  // not better: nothing
  store->Submit(level, 50, "e", 8000);
  store->Submit(level, 50, "e", 6500);
  EXPECT_EQ(Users(store->Top(level, 3)), (std::vector<int32_t>{20, 50, 30}));
}

TEST_P(ScoreStoreTest, RowsAroundAPlayerStayInsideTheBoard) {
  const int32_t level = FreshLevel();
  for (int32_t u = 1; u <= 20; ++u) store->Submit(level, u, "p" + std::to_string(u), 6000 + 100 * u);  // rank = u
  struct Case {
    int32_t user;
    int count;
    std::vector<int32_t> ranks;
  };
  const Case cases[] = {
      {12, 5, {10, 11, 12, 13, 14}},  // in the middle
      {12, 4, {11, 12, 13, 14}},      // an even count leans down
      {1, 5, {1, 2, 3, 4, 5}},        // at the top: all below
      {2, 5, {1, 2, 3, 4, 5}},
      {20, 5, {16, 17, 18, 19, 20}},  // at the bottom: all above
      {19, 5, {16, 17, 18, 19, 20}},
      {7, 1, {7}},
      {7, 100, {}},                    // more than the board: the whole board
  };
  for (const Case& c : cases) {
    auto rows = store->Around(level, c.user, c.count);
    std::vector<int32_t> want = c.ranks;
    if (want.empty())
      for (int32_t r = 1; r <= 20; ++r) want.push_back(r);
    EXPECT_EQ(Ranks(rows), want) << "user " << c.user << " count " << c.count;
    EXPECT_EQ(Users(rows), want) << "user " << c.user << " count " << c.count;
  }
}

TEST_P(ScoreStoreTest, ConcurrentSubmissionsKeepEveryBestOnce) {
  const int32_t level = FreshLevel();
  constexpr int kThreads = 8, kPlayers = 50, kRounds = 6;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Every thread submits for every player: times differ by thread and round, and the best
      // of all is known: 6000 + player.
      for (int r = 0; r < kRounds; ++r)
        for (int32_t p = 1; p <= kPlayers; ++p) store->Submit(level, p, "p", 6000 + p + 37 * ((t + r * 3) % kThreads));
    });
  for (auto& th : threads) th.join();
  // An indexed store may have missed a copy to Redis under load (a timeout): its next upkeep
  // round replays it, and the ranks are read after that round.
  if (auto* indexed = dynamic_cast<rrlb::IndexedStore*>(store.get())) {
    ASSERT_TRUE(indexed->CatchUp());
  }
  EXPECT_EQ(store->PlayerCount(level), kPlayers);
  auto all = store->Top(level, 100);
  ASSERT_EQ(all.size(), size_t(kPlayers));
  for (int32_t p = 1; p <= kPlayers; ++p) {
    EXPECT_EQ(all[p - 1].userId, p);
    EXPECT_EQ(all[p - 1].timeMs, 6000 + p);
    EXPECT_EQ(all[p - 1].rank, p);
  }
}

TEST_P(ScoreStoreTest, KeepsTheFirstSecretSeenForAPlayer) {
  static std::atomic<int32_t> nextId{900000};
  const int32_t id = nextId++;
  const std::string mine = rrlb::HashSecret("secret-of-the-player-1"), theirs = rrlb::HashSecret("secret-of-someone-2");
  EXPECT_EQ(store->CheckSecret(id, mine), rrlb::SecretCheck::FirstUse);
  EXPECT_EQ(store->CheckSecret(id, mine), rrlb::SecretCheck::Matches);
  EXPECT_EQ(store->CheckSecret(id, theirs), rrlb::SecretCheck::Differs);
  store->AttachSecret(id, theirs);  // the operator's claim replaces it
  EXPECT_EQ(store->CheckSecret(id, theirs), rrlb::SecretCheck::Matches);
  EXPECT_EQ(store->CheckSecret(id, mine), rrlb::SecretCheck::Differs);
}

TEST_P(ScoreStoreTest, SumsUpALevelsTelemetry) {
  const int32_t level = FreshLevel();
  // Deaths at 0%, 10%, 15% and 99% of the boss's health, a restart, and two wins (1000 is the whole).
  const struct {
    int damage, durationMs, killed, restarted;
    const char* installation;
  } fights[] = {{0, 5000, 0, 0, "A"}, {100, 9000, 0, 0, "A"}, {150, 12000, 0, 0, "B"}, {990, 40000, 0, 0, "B"},
                {300, 15000, 0, 1, "B"}, {1000, 61000, 1, 0, "C"}, {1000, 52000, 1, 0, "A"}};
  for (const auto& f : fights)
    store->AddTelemetry({std::string(21, 'x') + f.installation, level, 1, f.damage, f.durationMs, f.killed, 0,
                         f.killed ? 2 : 0, f.restarted});
  const rrlb::TelemetrySummary t = store->SummarizeTelemetry(level);
  EXPECT_EQ(t.fights, 7);
  EXPECT_EQ(t.wins, 2);
  EXPECT_EQ(t.restarts, 1);
  EXPECT_EQ(t.installations, 3);
  EXPECT_EQ(t.medianDurationMs, 15000);
  EXPECT_EQ(t.fullDamage, 1000);
  const int64_t expected[rrlb::TelemetrySummary::BUCKETS] = {1, 2, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int b = 0; b < rrlb::TelemetrySummary::BUCKETS; ++b) EXPECT_EQ(t.deathsByProgress[b], expected[b]) << b;
  EXPECT_EQ(store->SummarizeTelemetry(FreshLevel()).fights, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::PostgresRedis),
                         [](const auto& info) { return KindName(info.param); });

TEST(AroundWindow, TakesHalfAboveAndGivesAShortSideToTheOther) {
  auto rows = [](int n, int32_t first) {
    std::vector<ScoreRow> v;
    for (int i = 0; i < n; ++i) v.push_back({first + i, "", 0, 0});
    return v;
  };
  ScoreRow me{100, "me", 0, 10};
  EXPECT_EQ(Ranks(rrlb::AroundWindow(rows(4, 0), me, rows(4, 0), 5)), (std::vector<int32_t>{8, 9, 10, 11, 12}));
  EXPECT_EQ(Ranks(rrlb::AroundWindow(rows(1, 0), me, rows(4, 0), 5)), (std::vector<int32_t>{9, 10, 11, 12, 13}));
  EXPECT_EQ(Ranks(rrlb::AroundWindow(rows(4, 0), me, rows(0, 0), 5)), (std::vector<int32_t>{6, 7, 8, 9, 10}));
  EXPECT_EQ(Ranks(rrlb::AroundWindow({}, me, {}, 5)), (std::vector<int32_t>{10}));
  EXPECT_TRUE(rrlb::AroundWindow({}, me, {}, 0).empty());
}
