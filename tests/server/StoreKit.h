// StoreKit: the two score stores for the tests that run against both: a SQLite file in a fresh
// temporary folder, or the process's throwaway PostgreSQL cluster (skipped without PostgreSQL,
// failed when it is installed and the cluster does not start).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "leaderboard/PostgresStore.h"
#include "leaderboard/SqliteStore.h"
#include "server/PgCluster.h"

namespace rr::test {

enum class StoreKind { Sqlite, Postgres };

inline std::string KindName(StoreKind k) { return k == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

/// A store of that kind, or nullptr with `skip` set (for RIMRIDER_SKIP_WITHOUT). A cluster that
/// is installed and does not start is also a failure of the calling test. SQLite files live until
/// the process ends.
inline std::unique_ptr<rrlb::ScoreStore> MakeStore(StoreKind kind, std::string& skip, int connections = 4) {
  if (kind == StoreKind::Postgres) {
    PgCluster& pg = PgCluster::Shared();
    if (pg.url.empty()) {
      if (!pg.error.empty()) ADD_FAILURE() << "PostgreSQL is installed but the test cluster failed: " << pg.error;
      skip = pg.error.empty() ? pg.skipReason : pg.error;
      return nullptr;
    }
    return std::make_unique<rrlb::PostgresStore>(pg.url, connections);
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
