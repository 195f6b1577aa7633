// PostgresStore: the score store on a PostgreSQL database, for a deployment that outgrows one
// machine. The service keeps nothing of its own, so any number of instances can share one
// database; ties are broken by a database sequence, so the order does not depend on which
// instance took a submission. Each instance holds a pool of connections with the statements
// prepared once per connection; a connection that broke is reset on its next use. Every value
// goes to the server as a parameter of a prepared statement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/ConnectionPool.h"
#include "leaderboard/RedisRankIndex.h"
#include "leaderboard/ScoreStore.h"

namespace rrlb {

class PostgresStore : public ScoreStore {
 public:
  /// Connects `connections` times to `url` (a libpq connection string or URI) and creates the
  /// schema if it is missing. Throws StoreError.
  PostgresStore(const std::string& url, int connections);
  ~PostgresStore() override;

  bool Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) override;
  std::vector<ScoreRow> Top(int32_t level, int count) override;
  std::vector<ScoreRow> Around(int32_t level, int32_t userId, int count) override;
  bool Exists(int32_t level, int32_t userId) override;
  void AddTelemetry(const TelemetryRecord& record) override;
  TelemetrySummary SummarizeTelemetry(int32_t level) override;
  SecretCheck CheckSecret(int32_t userId, const std::string& secretHash) override;
  void AttachSecret(int32_t userId, const std::string& secretHash) override;
  int64_t PlayerCount(int32_t level) override;
  const char* kind() const override { return "postgres"; }

  // What the rank index is built from (IndexedStore).
  /// The player's row with its seq; nullopt when the player has no time on the level.
  std::optional<IndexRow> Row(int32_t level, int32_t userId);
  /// Up to `limit` rows of the level in rank order, after the row (afterTimeMs, afterSeq).
  std::vector<IndexRow> Page(int32_t level, int32_t afterTimeMs, int64_t afterSeq, int limit);
  /// The levels that have rows, ascending.
  std::vector<int32_t> Levels();
  /// Marks the player's row as not copied to the index (kept until a replay copies it).
  void MarkUnindexed(int32_t level, int32_t userId);
  /// Whether any row is marked so, by any process.
  bool AnyUnindexed();
  /// Hands up to `limit` marked rows to `put`, a level at a time, and unmarks them once `put`
  /// returns; when `put` throws, the marks stay and the exception goes on. The marks handled.
  int ReplayUnindexed(const std::function<void(int32_t level, const std::vector<IndexRow>& rows)>& put, int limit);

  struct Connection;

 private:
  ConnectionPool<Connection> _pool;
};

}  // namespace rrlb
