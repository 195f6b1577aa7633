// StoreKit: the score stores for the tests that run against each: a SQLite file in a fresh
// temporary folder, the process's throwaway PostgreSQL cluster, or that cluster with a Redis rank
// index in front, on a throwaway redis-server of its own (each skipped without its package, failed
// when it is installed and its server does not start).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "leaderboard/IndexedStore.h"
#include "leaderboard/PostgresStore.h"
#include "leaderboard/SqliteStore.h"
#include "server/PgCluster.h"
#include "server/RedisServer.h"

namespace rr::test {

enum class StoreKind { Sqlite, Postgres, PostgresRedis };

inline std::string KindName(StoreKind k) {
  return k == StoreKind::Sqlite ? "Sqlite" : k == StoreKind::Postgres ? "Postgres" : "PostgresRedis";
}

// The parts an indexed store stands on, made before it and destroyed after it.
struct IndexParts {
  IndexParts(const std::string& pgUrl, int connections)
      : truth(pgUrl, connections), index(redis.skipReason.empty() ? redis.url : "redis://127.0.0.1:1", connections) {}
  RedisServer redis;
  rrlb::PostgresStore truth;
  rrlb::RedisRankIndex index;
};

// An IndexedStore that owns its PostgreSQL pool, its Redis and its index, built and ready.
class OwnedIndexedStore : private IndexParts, public rrlb::IndexedStore {
 public:
  OwnedIndexedStore(const std::string& pgUrl, int connections)
      : IndexParts(pgUrl, connections), rrlb::IndexedStore(truth, index, nullptr) {
    ready = redis.skipReason.empty() && CatchUp();
  }
  std::string WhyNotReady() const {
    return redis.skipReason.empty() ? "the Redis rank index did not become ready" : redis.skipReason;
  }
  bool ready = false;
};

/// A store of that kind, or nullptr with `skip` set (for RIMRIDER_SKIP_WITHOUT). A cluster that
/// is installed and does not start is also a failure of the calling test. SQLite files live until
/// the process ends.
inline std::unique_ptr<rrlb::ScoreStore> MakeStore(StoreKind kind, std::string& skip, int connections = 4) {
  if (kind != StoreKind::Sqlite) {
    PgCluster& pg = PgCluster::Shared();
    if (pg.url.empty()) {
      if (!pg.error.empty()) ADD_FAILURE() << "PostgreSQL is installed but the test cluster failed: " << pg.error;
      skip = pg.error.empty() ? pg.skipReason : pg.error;
      return nullptr;
    }
    if (kind == StoreKind::Postgres) return std::make_unique<rrlb::PostgresStore>(pg.url, connections);
    auto indexed = std::make_unique<OwnedIndexedStore>(pg.url, connections);
    if (!indexed->ready) {
      skip = indexed->WhyNotReady();
      return nullptr;
    }
    return indexed;
  }
  static std::atomic<int> n{0};
  const auto dir = std::filesystem::temp_directory_path() / ("rimrider-lb-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Cleanup {
    std::filesystem::path d;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(d, ec);
    }
  };
  static Cleanup cleanup{dir};
  return std::make_unique<rrlb::SqliteStore>((dir / ("s" + std::to_string(n++) + ".db")).string(), connections);
}

/// Level ids unique within the process, so tests sharing the PostgreSQL cluster never meet.
inline int32_t FreshLevel() {
  static std::atomic<int32_t> next{1000};
  return next++;
}

}  // namespace rr::test
