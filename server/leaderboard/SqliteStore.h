// SqliteStore: the embedded score store, one SQLite file. WAL journal (readers never wait for
// the writer), a pool of connections for the request threads, writes serialized inside the
// process so that no writer spins on SQLite's busy wait (another process on the same file
// still waits up to BUSY_TIMEOUT_MS). Every SQL statement binds its values.
//
// Durability: with `fullSync` every submission is on the disk when it is answered; without it
// (the default) a power cut may lose the last submissions, never the file: WAL with
// synchronous=NORMAL stays consistent, and a crash of the service itself loses nothing.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "leaderboard/ConnectionPool.h"
#include "leaderboard/ScoreStore.h"

namespace rrlb {

class SqliteStore : public ScoreStore {
 public:
  static constexpr int BUSY_TIMEOUT_MS = 5000;  // ms another process's write may hold us up

  /// Opens (or creates) the file with `connections` connections. Throws StoreError.
  SqliteStore(const std::string& path, int connections, bool fullSync = false);
  ~SqliteStore() override;

  bool Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) override;
  std::vector<ScoreRow> Top(int32_t level, int count) override;
  std::vector<ScoreRow> Around(int32_t level, int32_t userId, int count) override;
  bool Exists(int32_t level, int32_t userId) override;
  void AddTelemetry(const TelemetryRecord& record) override;
  TelemetrySummary SummarizeTelemetry(int32_t level) override;
  SecretCheck CheckSecret(int32_t userId, const std::string& secretHash) override;
  void AttachSecret(int32_t userId, const std::string& secretHash) override;
  int64_t PlayerCount(int32_t level) override;
  const char* kind() const override { return "sqlite"; }

  struct Connection;

 private:
  ConnectionPool<Connection> _pool;
  std::mutex _writeMutex;
};

}  // namespace rrlb
