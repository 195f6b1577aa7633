// ScoreStore: where the leaderboard service keeps its scores: one best time per player and
// level, and the queries the endpoints answer (top N, the rows around a player, existence).
// Two implementations: SqliteStore (embedded, one machine) and PostgresStore (any number of
// service instances on one database). Every call may come from any request thread at once.
//
// Ranks: 1 = best. Rows are ordered by time, then by `seq`, a number the store hands out each
// time a player's best time is set or improved: of two equal times, the one set first ranks
// higher, and every row has a rank of its own (1, 2, 3, never 1, 1, 3).
//
// A storage failure (database gone, disk full) throws StoreError; the service answers 503.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rrlb {

struct ScoreRow {
  int32_t userId = 0;
  std::string username;
  int32_t timeMs = 0;
  int32_t rank = 0;
  bool operator==(const ScoreRow&) const = default;
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  /// Keeps `timeMs` as the player's best on `level` if it is the first or a better one; the
  /// display name is updated either way. True when the best time changed.
  virtual bool Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) = 0;
  /// The best `count` rows of the level, best first.
  virtual std::vector<ScoreRow> Top(int32_t level, int count) = 0;
  /// Up to `count` rows around the player, in rank order, the player's row among them (as near
  /// the middle as the board allows); empty when the player has no time on the level.
  virtual std::vector<ScoreRow> Around(int32_t level, int32_t userId, int count) = 0;
  virtual bool Exists(int32_t level, int32_t userId) = 0;
  /// Players with a time on the level.
  virtual int64_t PlayerCount(int32_t level) = 0;
  /// "sqlite" or "postgres" (the request log and --help say which).
  virtual const char* kind() const = 0;
};

/// Builds the rows around a player from the rows above (nearest first), the player's row and
/// the rows below (nearest first), taking at most `count` in all; ranks follow the player's.
std::vector<ScoreRow> AroundWindow(std::vector<ScoreRow> above, ScoreRow me, std::vector<ScoreRow> below, int count);

}  // namespace rrlb
