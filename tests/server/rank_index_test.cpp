// The Redis rank index in front of PostgreSQL: the same answers as PostgreSQL alone, through an
// outage (Redis stopped with or without its data, submissions meanwhile) and after a rebuild;
// copies arriving out of order never put an older row back.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "OptionalDependency.h"
#include "leaderboard/IndexedStore.h"
#include "server/RedisServer.h"
#include "server/StoreKit.h"

using namespace rr::test;
using rrlb::ScoreRow;

namespace {

// PostgreSQL, a fresh Redis, and the indexed store over both; skipped without either server.
struct Rig {
  Rig() {
    if (!redis.skipReason.empty()) {
      skip = redis.skipReason;
      return;
    }
    if (PgCluster::Shared().url.empty()) {
      skip = PgCluster::Shared().skipReason;
      return;
    }
    truth = std::make_unique<rrlb::PostgresStore>(PgCluster::Shared().url, 4);
    index = std::make_unique<rrlb::RedisRankIndex>(redis.url, 4);
    store = std::make_unique<rrlb::IndexedStore>(*truth, *index, [this](const std::string& l) { log.push_back(l); });
  }
  // Every answer of the indexed store equals PostgreSQL's, for the board and every player on it.
  void ExpectSameAsPostgres(int32_t level, const std::vector<int32_t>& players) {
    EXPECT_EQ(store->Top(level, 100), truth->Top(level, 100));
    for (int32_t u : players) {
      for (int count : {1, 5, 8})
        ASSERT_EQ(store->Around(level, u, count), truth->Around(level, u, count)) << "player " << u << " count " << count;
      EXPECT_EQ(store->Exists(level, u), truth->Exists(level, u));
    }
  }
  int Logged(const std::string& part) const {
    int n = 0;
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }

  RedisServer redis;
  std::string skip;
  std::vector<std::string> log;
  std::unique_ptr<rrlb::PostgresStore> truth;
  std::unique_ptr<rrlb::RedisRankIndex> index;
  std::unique_ptr<rrlb::IndexedStore> store;
};

// Times from a short list, so that many are equal and the tie rule decides.
int32_t SomeTime(std::mt19937& rng) { return 60000 + 500 * static_cast<int32_t>(rng() % 8); }

class RankIndexOutage : public ::testing::TestWithParam<bool> {};  // Redis keeps its data or not

}  // namespace

TEST_P(RankIndexOutage, AnswersStayThoseOfPostgresThroughRedisDownAndUpAgain) {
  const bool keepsData = GetParam();
  Rig rig;
  if (!rig.skip.empty()) RIMRIDER_SKIP_WITHOUT(rig.skip);
  const int32_t level = FreshLevel();
  std::mt19937 rng(28);
  std::vector<int32_t> players;
  for (int32_t u = 1; u <= 40; ++u) players.push_back(u);

  ASSERT_TRUE(rig.store->CatchUp());  // builds the empty index
  for (int32_t u : players) rig.store->Submit(level, u, "p" + std::to_string(u), SomeTime(rng));
  ASSERT_TRUE(rig.store->ready());
  rig.ExpectSameAsPostgres(level, players);

  rig.redis.Stop(keepsData);
  // Better times, worse times, renames and new players while Redis is away: all kept, all shown.
  for (int i = 0; i < 60; ++i) {
    const int32_t u = 1 + static_cast<int32_t>(rng() % 50);
    if (u > 40 && std::find(players.begin(), players.end(), u) == players.end()) players.push_back(u);
    rig.store->Submit(level, u, "q" + std::to_string(u), SomeTime(rng) - 300);
  }
  EXPECT_FALSE(rig.store->ready());
  EXPECT_FALSE(rig.store->CatchUp());
  rig.ExpectSameAsPostgres(level, players);
  EXPECT_EQ(rig.Logged("answering from PostgreSQL"), 1) << "one line per outage";

  rig.log.clear();
  ASSERT_TRUE(rig.redis.Start());
  ASSERT_TRUE(rig.store->CatchUp());
  EXPECT_TRUE(rig.store->ready());
  EXPECT_EQ(rig.Logged(keepsData ? "rows replayed" : "index rebuilt"), 1);
  rig.ExpectSameAsPostgres(level, players);
  // Straight from Redis, not through the fallback.
  for (int32_t u : players) ASSERT_EQ(*rig.index->Around(level, u, 8), rig.truth->Around(level, u, 8));
}

INSTANTIATE_TEST_SUITE_P(Redis, RankIndexOutage, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "KeepsItsData" : "ComesBackEmpty"; });

TEST(RankIndex, AnotherProcessReplaysTheCopiesADeadOneMissed) {
  Rig rig;
  if (!rig.skip.empty()) RIMRIDER_SKIP_WITHOUT(rig.skip);
  // A second service process on the same PostgreSQL and Redis.
  rrlb::IndexedStore other(*rig.truth, *rig.index, nullptr);
  const int32_t level = FreshLevel();
  ASSERT_TRUE(rig.store->CatchUp());
  ASSERT_TRUE(other.CatchUp());
  std::vector<int32_t> players;
  for (int32_t u = 1; u <= 20; ++u) {
    rig.store->Submit(level, u, "a" + std::to_string(u), 60000 + 100 * u);
    players.push_back(u);
  }
  rig.redis.Stop(true);
  // The first process takes better times while Redis is away, then dies without catching up.
  for (int32_t u = 11; u <= 20; ++u) rig.store->Submit(level, u, "b" + std::to_string(u), 59000 - 100 * u);
  rig.store.reset();
  ASSERT_TRUE(rig.redis.Start());
  ASSERT_TRUE(other.CatchUp());
  EXPECT_EQ(other.Top(level, 100), rig.truth->Top(level, 100));
  for (int32_t u : players) ASSERT_EQ(*rig.index->Around(level, u, 5), rig.truth->Around(level, u, 5)) << "player " << u;
}

TEST(RankIndex, RebuildGivesEveryPlayerTheRankPostgresGives) {
  Rig rig;
  if (!rig.skip.empty()) RIMRIDER_SKIP_WITHOUT(rig.skip);
  const int32_t levels[] = {FreshLevel(), FreshLevel()};
  std::mt19937 rng(7);
  constexpr int32_t kPlayers = 1200;  // more than a page of the rebuild's script calls
  for (int32_t level : levels)
    for (int32_t u = 1; u <= kPlayers; ++u) rig.truth->Submit(level, u, "r" + std::to_string(u), SomeTime(rng));
  // Left over from before: a row the database never had must not survive the rebuild.
  rig.index->Put(levels[0], {{kPlayers + 1, "ghost", 6000, 1}});

  EXPECT_GE(rig.store->Rebuild(), 2 * kPlayers);
  EXPECT_TRUE(rig.store->CatchUp());
  for (int32_t level : levels) {
    EXPECT_EQ(*rig.index->Top(level, 100), rig.truth->Top(level, 100));
    for (int32_t u = 1; u <= kPlayers; ++u)
      ASSERT_EQ(*rig.index->Around(level, u, 1), rig.truth->Around(level, u, 1)) << "level " << level << " player " << u;
  }
  EXPECT_EQ(rig.index->Exists(levels[0], kPlayers + 1), false);
}

TEST(RankIndex, AnOlderCopyNeverReplacesANewerOne) {
  Rig rig;
  if (!rig.skip.empty()) RIMRIDER_SKIP_WITHOUT(rig.skip);
  const int32_t level = FreshLevel();
  rig.index->MarkBuilt();
  rig.index->Put(level, {{1, "new", 7000, 20}, {2, "two", 7000, 10}});
  rig.index->Put(level, {{1, "old", 9000, 5}});  // a copy that was overtaken on its way
  const std::vector<ScoreRow> expected{{2, "two", 7000, 1}, {1, "new", 7000, 2}};
  EXPECT_EQ(*rig.index->Top(level, 8), expected);
  rig.index->Put(level, {{1, "renamed", 7000, 20}});  // the same row under a new name
  EXPECT_EQ(rig.index->Top(level, 8)->back().username, "renamed");
  // A better time can carry an older seq: two submissions take their seqs, then the better one
  // wins the row lock last. Its copy arrives after the worse one's and still replaces it.
  rig.index->Put(level, {{3, "worse", 7500, 40}});
  rig.index->Put(level, {{3, "better", 6500, 39}});
  EXPECT_EQ(rig.index->Top(level, 1)->front().username, "better");
  rig.index->Put(level, {{3, "worse", 7500, 40}});  // a late duplicate of the worse copy
  EXPECT_EQ(rig.index->Top(level, 1)->front().username, "better");
}
