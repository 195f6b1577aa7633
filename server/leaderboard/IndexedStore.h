// IndexedStore: the score store of a deployment at scale: PostgreSQL as the record of truth, a
// RedisRankIndex in front of it for the reads whose cost grows with the board (ranks, top N,
// the rows around a player). It owns neither; it owns only the state of the index as this
// process sees it.
//
// Writes: a submission is kept by PostgreSQL and acknowledged on that alone; the player's row is
// then copied to Redis (with its seq, so copies arriving out of order or twice do no harm). A
// copy that fails is marked in PostgreSQL (rank_index_missed), where every process sees it and
// none is lost with the process that missed it, and Redis is taken as down.
//
// Reads come from Redis while the index is ready: Redis answering, the whole index built, no
// copy marked missed. Otherwise they come from PostgreSQL, as without Redis: slower, never
// wrong. The first failure of an outage is logged once.
//
// Upkeep (CatchUp, once a second on a thread of its own, or called by the tests): when Redis
// answers again, rebuild the index if it is empty (Redis restarted without its data), replay
// the marked rows from PostgreSQL (processes share them: SKIP LOCKED), then serve from Redis
// again. One process rebuilds at a time (a lock in Redis); the others answer from PostgreSQL
// until the index is marked built. A process learns of another's missed copies at its next
// round, so for up to one round it may answer from an index a few rows behind.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "leaderboard/PostgresStore.h"
#include "leaderboard/RedisRankIndex.h"

namespace rrlb {

class IndexedStore : public ScoreStore {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  static constexpr int REPLAY_BATCH_ROWS = 1000;  // marked rows replayed per transaction
  static constexpr int REBUILD_LOCK_SECONDS = 60;  // renewed after every page of a rebuild
  static constexpr int REBUILD_PAGE_ROWS = 10000;

  IndexedStore(PostgresStore& truth, RedisRankIndex& index, LogSink log);
  ~IndexedStore() override;

  bool Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) override;
  std::vector<ScoreRow> Top(int32_t level, int count) override;
  std::vector<ScoreRow> Around(int32_t level, int32_t userId, int count) override;
  bool Exists(int32_t level, int32_t userId) override;
  SecretCheck CheckSecret(int32_t userId, const std::string& secretHash) override;
  void AttachSecret(int32_t userId, const std::string& secretHash) override;
  void AddTelemetry(const TelemetryRecord& record) override;
  TelemetrySummary SummarizeTelemetry(int32_t level) override;
  int64_t PlayerCount(int32_t level) override;
  const char* kind() const override { return "postgres+redis"; }

  /// Empties the index and builds it again from PostgreSQL (`rimrider-leaderboard reindex`);
  /// rows copied meanwhile by other processes are kept. The rows indexed; throws RedisDown.
  int64_t Rebuild();
  /// One round of upkeep (see above). True when the index is ready afterwards.
  bool CatchUp();
  /// Runs CatchUp every `period` on a thread of its own until destruction.
  void StartUpkeep(std::chrono::milliseconds period);
  bool ready() const { return _ready; }

 private:
  // Copies the player's current row from PostgreSQL to Redis, or marks it as missed.
  void Copy(int32_t level, int32_t userId);
  void Missed(int32_t level, int32_t userId);
  // Replays every marked row this process can take; the rows replayed.
  int64_t ReplayMissed();
  // Redis failed: reads go to PostgreSQL until the next CatchUp. Logs the first of an outage.
  void Lost(const std::string& why);
  int64_t RebuildRows();

  PostgresStore& _truth;
  RedisRankIndex& _index;
  LogSink _log;
  std::atomic<bool> _ready{false};   // reads from Redis
  std::atomic<bool> _down{false};    // Redis failed; copies are not tried until CatchUp
  std::atomic<bool> _rebuildNeeded{false};  // a missed copy could not even be marked
  std::mutex _m;                     // orders the changes of _down and _ready; guards the fields below
  bool _outageLogged = false;
  std::mutex _catchUp;               // one CatchUp at a time
  std::thread _upkeep;
  std::condition_variable _wake;
  bool _stopping = false;
};

}  // namespace rrlb
