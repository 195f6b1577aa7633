// ScoreStore: where the leaderboard service keeps its scores: one best time per player and
// level, and the queries the endpoints answer (top N, the rows around a player, existence).
// Two implementations: SqliteStore (embedded, one machine) and PostgresStore (any number of
// service instances on one database). Every call may come from any request thread at once.
//
// Ranks: 1 = best. Rows are ordered by time, then by `seq`, a number the store hands out each
// time a player's best time is set or improved: of two equal times, the one set first ranks
// higher, and every row has a rank of its own (1, 2, 3, never 1, 1, 3).
//
// Identity: a table of players with the hash of each one's secret. Rows stored before the table
// existed get an entry without a hash when it is made, so their ids stay locked until claimed.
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
  bool pending = false;  // the player's own time, still waiting for its replay to be verified
  bool operator==(const ScoreRow&) const = default;
};

/// One fight's anonymous record, as the game's telemetry form sends it.
struct TelemetryRecord {
  std::string installation;  // the installation's 22-character identifier
  int32_t level = 0;
  int32_t round = 0;         // fights sent from that installation
  int32_t damageDone = 0;
  int32_t durationMs = 0;
  int32_t bossKilled = 0;    // 0 or 1
  int32_t abilityUses = 0;
  int32_t remainingHp = 0;
  int32_t restarted = 0;     // 0 or 1
};

/// What a designer reads about a level: how often it is played and won, how long a fight takes,
/// and how far into the boss's health the players get when they die.
struct TelemetrySummary {
  int64_t fights = 0, wins = 0, restarts = 0, installations = 0;
  int64_t medianDurationMs = 0;                // of every fight of the level
  int32_t fullDamage = 0;                      // the most damage recorded: the boss's health
  static constexpr int BUCKETS = 10;           // tenths of the boss's health
  int64_t deathsByProgress[BUCKETS] = {};      // deaths with damage in [i/10, (i+1)/10) of fullDamage
};

/// What a player's secret (its hash) says about a submission for that player.
enum class SecretCheck {
  Matches,    // the hash kept for the player
  FirstUse,   // the player had none and no rows: this one is kept from now on
  Differs,    // another hash is kept: the submission is not the player's
  Unclaimed,  // rows from before secrets existed and no secret yet: only an operator can attach one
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
  /// Checks `secretHash` against the one kept for the player, keeping it when the player has
  /// none yet (trust on first use). Two first uses at once: one wins, the other Differs.
  virtual SecretCheck CheckSecret(int32_t userId, const std::string& secretHash) = 0;
  /// Keeps `secretHash` for the player, replacing any (the operator's `claim`).
  virtual void AttachSecret(int32_t userId, const std::string& secretHash) = 0;
  /// Keeps one fight's telemetry record.
  virtual void AddTelemetry(const TelemetryRecord& record) = 0;
  virtual TelemetrySummary SummarizeTelemetry(int32_t level) = 0;
  /// Players with a time on the level.
  virtual int64_t PlayerCount(int32_t level) = 0;
  /// "sqlite" or "postgres" (the request log and --help say which).
  virtual const char* kind() const = 0;
};

/// Builds the rows around a player from the rows above (nearest first), the player's row and
/// the rows below (nearest first), taking at most `count` in all; ranks follow the player's.
std::vector<ScoreRow> AroundWindow(std::vector<ScoreRow> above, ScoreRow me, std::vector<ScoreRow> below, int count);

/// Two secret hashes compared in time that does not depend on where they differ.
bool SameSecretHash(const std::string& a, const std::string& b);

}  // namespace rrlb
