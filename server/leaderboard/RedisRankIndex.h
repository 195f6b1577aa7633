// RedisRankIndex: the boards' ranks kept in Redis, so that a rank, the top N and the rows around
// a player cost O(log n) however large a level's board grows. It holds a copy of what the
// database says, never anything the database does not: PostgreSQL is the record of truth and
// this index is rebuilt from it (IndexedStore decides when).
//
// Layout, per level L (the braces keep a level's keys in one slot of a Redis cluster):
//   rr:{L}:board  sorted set; score = the time in ms, member = seq (19 digits, zero-padded) ":"
//                 user id. Equal scores sort by member, so equal times rank by seq: the tie rule
//                 of the database, exactly.
//   rr:{L}:row    hash user id -> the player's member (finds the player's place in the board)
//   rr:{L}:name   hash user id -> display name
//   rr:indexed    present once a whole rebuild has finished; every read checks it in the same
//                 script, so a board being rebuilt is never answered from. (One key for all
//                 levels: on a Redis cluster it would have to be kept per level.)
//
// Every write is a Lua script that keeps a player's row only when its seq is newer than the one
// held: writes from many service processes, a rebuild running under live submissions, and a
// catch-up that replays rows twice all end in the database's state whatever their order.
// Commands go through hiredis's argv form; no value is ever formatted into a command string.
//
// One hiredis connection per request thread (a pool); a command that fails (Redis down, timed
// out) throws RedisDown and the connection is remade on its next use.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "leaderboard/ConnectionPool.h"
#include "leaderboard/ScoreStore.h"

namespace rrlb {

struct RedisDown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One row as the index keeps it.
struct IndexRow {
  int32_t userId = 0;
  std::string username;
  int32_t timeMs = 0;
  int64_t seq = 0;
};

class RedisRankIndex {
 public:
  static constexpr int TIMEOUT_MS = 500;  // connect and command timeout: a dead Redis costs this, once

  /// `url`: redis://HOST[:PORT][/DB] (the password, if any, through REDISCLI_AUTH). Connects
  /// lazily; throws std::invalid_argument for a URL it cannot read.
  RedisRankIndex(const std::string& url, int connections);
  ~RedisRankIndex();

  /// Keeps the rows (any number; sent in batches), each only if newer than the one held; the
  /// name of a row as new as the one held is taken too (a resubmission under a new name).
  void Put(int32_t level, const std::vector<IndexRow>& rows);
  /// The best `count` rows; nullopt while the index is not built.
  std::optional<std::vector<ScoreRow>> Top(int32_t level, int count);
  /// Up to `count` rows around the player (the ScoreStore rule); empty when the player has no
  /// row; nullopt while the index is not built.
  std::optional<std::vector<ScoreRow>> Around(int32_t level, int32_t userId, int count);
  /// Whether the player is on the board; nullopt while the index is not built.
  std::optional<bool> Exists(int32_t level, int32_t userId);

  /// Whether the last whole rebuild finished (rr:indexed is set).
  bool Built();
  /// Drops the finished mark and every level's keys: reads go to the database until MarkBuilt().
  void Clear();
  void MarkBuilt();
  /// Takes the rebuild lock for `seconds` (one process rebuilds at a time); false if another holds it.
  bool TryLockRebuild(int seconds);
  void UnlockRebuild();
  /// Keeps the rebuild lock `seconds` longer (a rebuild calls it as it goes, so the lock of a
  /// process that died mid-rebuild soon lapses).
  void KeepRebuildLock(int seconds);
  /// Answers PING.
  bool Ping();

  struct Connection;

 private:
  std::string _host;
  int _port = 6379, _db = 0;
  ConnectionPool<Connection> _pool;
};

}  // namespace rrlb
