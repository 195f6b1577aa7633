#include "leaderboard/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace rrlb {

namespace {

// The statements every connection prepares once. ?1 level, ?2 user or time, ...
enum Stmt {
  kInsertOrImprove,
  kRename,
  kTop,
  kFind,
  kRankOf,
  kAbove,
  kBelow,
  kExists,
  kCount,
  kFindSecret,
  kClaimSecret,
  kAttachSecret,
  kAddTelemetry,
  kTelemetryCounts,
  kTelemetryMedian,
  kTelemetryDeaths,
  kBegin,
  kBeginWrite,
  kCommit,
  kRollback,
  kStmtCount
};

constexpr std::array<const char*, kStmtCount> kSql = {
    // A first time, or a better one: a new seq. A worse or equal one changes nothing here.
    "INSERT INTO scores(level, user_id, username, time_ms, seq) "
    "VALUES(?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(seq), 0) + 1 FROM scores)) "
    "ON CONFLICT(level, user_id) DO UPDATE SET username = excluded.username, time_ms = excluded.time_ms, "
    "seq = excluded.seq WHERE excluded.time_ms < scores.time_ms",
    "UPDATE scores SET username = ?3 WHERE level = ?1 AND user_id = ?2 AND username <> ?3",
    "SELECT user_id, username, time_ms FROM scores WHERE level = ?1 ORDER BY time_ms, seq LIMIT ?2",
    "SELECT username, time_ms, seq FROM scores WHERE level = ?1 AND user_id = ?2",
    "SELECT COUNT(*) FROM scores WHERE level = ?1 AND (time_ms, seq) < (?2, ?3)",
    "SELECT user_id, username, time_ms FROM scores WHERE level = ?1 AND (time_ms, seq) < (?2, ?3) "
    "ORDER BY time_ms DESC, seq DESC LIMIT ?4",
    "SELECT user_id, username, time_ms FROM scores WHERE level = ?1 AND (time_ms, seq) > (?2, ?3) "
    "ORDER BY time_ms, seq LIMIT ?4",
    "SELECT 1 FROM scores WHERE level = ?1 AND user_id = ?2",
    "SELECT COUNT(*) FROM scores WHERE level = ?1",
    "SELECT secret_hash FROM players WHERE user_id = ?1",
    "INSERT INTO players(user_id, secret_hash) VALUES(?1, ?2) ON CONFLICT(user_id) DO NOTHING",
    "INSERT INTO players(user_id, secret_hash) VALUES(?1, ?2) "
    "ON CONFLICT(user_id) DO UPDATE SET secret_hash = excluded.secret_hash",
    "INSERT INTO telemetry(installation, level, round, damage_done, duration_ms, boss_killed, ability_uses,"
    " remaining_hp, restarted) VALUES(?2, ?1, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
    "SELECT COUNT(*), COALESCE(SUM(boss_killed), 0), COALESCE(SUM(restarted), 0), COUNT(DISTINCT installation),"
    " COALESCE(MAX(damage_done), 0) FROM telemetry WHERE level = ?1",
    "SELECT duration_ms FROM telemetry WHERE level = ?1 ORDER BY duration_ms LIMIT 1 OFFSET ?2",
    "SELECT MIN(?2 - 1, damage_done * ?2 / ?3), COUNT(*) FROM telemetry"
    " WHERE level = ?1 AND boss_killed = 0 AND restarted = 0 GROUP BY 1",
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores("
    "  level INTEGER NOT NULL, user_id INTEGER NOT NULL, username TEXT NOT NULL,"
    "  time_ms INTEGER NOT NULL, seq INTEGER NOT NULL,"
    "  PRIMARY KEY(level, user_id)) WITHOUT ROWID;"
    // Ranks, top N and the rows around a player walk this index.
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(level, time_ms, seq);"
    // The next seq is the largest one plus one: this keeps finding it a look-up.
    "CREATE INDEX IF NOT EXISTS scores_seq ON scores(seq);"
    // One anonymous record per fight, from the game's telemetry form.
    "CREATE TABLE IF NOT EXISTS telemetry("
    "  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL DEFAULT (unixepoch()), installation TEXT NOT NULL,"
    "  level INTEGER NOT NULL, round INTEGER NOT NULL, damage_done INTEGER NOT NULL, duration_ms INTEGER NOT NULL,"
    "  boss_killed INTEGER NOT NULL, ability_uses INTEGER NOT NULL, remaining_hp INTEGER NOT NULL,"
    "  restarted INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS telemetry_level ON telemetry(level, duration_ms);";

// The players' secrets. Made once; the ids that already have rows get an entry without a hash.
constexpr const char* kPlayersSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE players(user_id INTEGER PRIMARY KEY, secret_hash TEXT);"
    "INSERT INTO players(user_id, secret_hash) SELECT DISTINCT user_id, NULL FROM scores;"
    "COMMIT;";

// Reads the connection's latest error, so call it before anything else uses `db`. A null handle
// means SQLite could not even allocate the connection.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw StoreError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

struct SqliteStore::Connection {
  sqlite3* db = nullptr;
  std::array<sqlite3_stmt*, kStmtCount> stmts{};

  // Statements go before their connection. Both calls accept null, so a connection whose opening
  // or preparing failed halfway is cleaned up here too.
  ~Connection() {
    for (sqlite3_stmt* s : stmts) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  // Runs text that may hold several statements, as kSchema does; preparing it would compile just
  // the first. SQLite allocates the message, so it is copied and freed before the throw.
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string text = err ? err : "?";
      sqlite3_free(err);
      throw StoreError(std::string("sqlite: ") + text);
    }
  }

  bool HasTable(const char* name) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr) !=
        SQLITE_OK)
      Fail(db, "prepare");
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
  }

  // A prepared statement, reset and bound. Values: ints, then text where given.
  sqlite3_stmt* Use(Stmt s) {
    sqlite3_stmt* st = stmts[s];
    sqlite3_reset(st);
    // A reset keeps the old bindings; clearing them turns a forgotten Bind into NULL instead of
    // the previous call's value.
    sqlite3_clear_bindings(st);
    return st;
  }
  void Bind(sqlite3_stmt* st, int i, int64_t v) {
    if (sqlite3_bind_int64(st, i, v) != SQLITE_OK) Fail(db, "bind");
  }
  void Bind(sqlite3_stmt* st, int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive this call.
    if (sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail(db, "bind");
  }
  // True means a row is ready to read, false that the statement has finished; any other result, a
  // busy timeout included, throws.
  bool Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db, "step");
  }
  void Run(Stmt s) {
    sqlite3_stmt* st = Use(s);
    Step(st);
  }
  // Expects user_id, username and time_ms in that column order, and leaves the rank to the caller.
  std::vector<ScoreRow> Rows(sqlite3_stmt* st) {
    std::vector<ScoreRow> out;
    while (Step(st)) {
      ScoreRow r;
      r.userId = sqlite3_column_int(st, 0);
      r.username = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      r.timeMs = sqlite3_column_int(st, 2);
      out.push_back(std::move(r));
    }
    return out;
  }
};

SqliteStore::SqliteStore(const std::string& path, int connections, bool fullSync) {
  for (int i = 0; i < std::max(1, connections); ++i) {
    auto c = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(path.c_str(), &c->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) Fail(c->db, "cannot open " + path);
    sqlite3_busy_timeout(c->db, BUSY_TIMEOUT_MS);
    c->Exec("PRAGMA journal_mode=WAL");
    c->Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    if (i == 0) {
      c->Exec(kSchema);
      if (!c->HasTable("players")) c->Exec(kPlayersSchema);
    }
    for (int s = 0; s < kStmtCount; ++s)
      if (sqlite3_prepare_v3(c->db, kSql[s], -1, SQLITE_PREPARE_PERSISTENT, &c->stmts[s], nullptr) != SQLITE_OK)
        Fail(c->db, std::string("prepare ") + kSql[s]);
    _pool.Add(std::move(c));
  }
}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) {
  // Locked before a connection is borrowed, so waiting writers leave the pool to the readers.
  std::lock_guard write(_writeMutex);
  auto c = _pool.Acquire();
  // Takes the write lock at once. It stays outside the try because a failed BEGIN leaves nothing
  // to roll back.
  c->Run(kBeginWrite);
  try {
    sqlite3_stmt* st = c->Use(kInsertOrImprove);
    c->Bind(st, 1, level);
    c->Bind(st, 2, userId);
    c->Bind(st, 3, username);
    c->Bind(st, 4, timeMs);
    c->Step(st);
    // Read before the rename, which would overwrite the count. The result thus reports a new or
    // better time, not a changed name.
    const bool changed = sqlite3_changes(c->db) > 0;
    if (!changed) {
      st = c->Use(kRename);
      c->Bind(st, 1, level);
      c->Bind(st, 2, userId);
      c->Bind(st, 3, username);
      c->Step(st);
    }
    c->Run(kCommit);
    return changed;
  } catch (...) {
    // Stepped directly, not through Step(), whose own exception would replace the one being
    // rethrown.
    sqlite3_reset(c->stmts[kRollback]);
    sqlite3_step(c->stmts[kRollback]);
    throw;
  }
}

std::vector<ScoreRow> SqliteStore::Top(int32_t level, int count) {
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kTop);
  c->Bind(st, 1, level);
  c->Bind(st, 2, count);
  std::vector<ScoreRow> rows = c->Rows(st);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int32_t>(i) + 1;
  return rows;
}

std::vector<ScoreRow> SqliteStore::Around(int32_t level, int32_t userId, int count) {
  auto c = _pool.Acquire();
  // One read transaction: the rank and both neighbourhoods come from the same snapshot.
  c->Run(kBegin);
  // Ends the read transaction on every way out, the early return for an unknown player included.
  // It ignores errors because a destructor must not throw.
  struct EndRead {
    Connection& c;
    ~EndRead() {
      sqlite3_reset(c.stmts[kCommit]);
      sqlite3_step(c.stmts[kCommit]);
      sqlite3_reset(c.stmts[kCommit]);
    }
  } end{*c};
  sqlite3_stmt* st = c->Use(kFind);
  c->Bind(st, 1, level);
  c->Bind(st, 2, userId);
  if (!c->Step(st)) return {};
  ScoreRow me;
  me.userId = userId;
  me.username = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  me.timeMs = sqlite3_column_int(st, 1);
  const int64_t seq = sqlite3_column_int64(st, 2);
  // The column values are copied by now; a reset invalidates SQLite's text pointer.
  sqlite3_reset(st);

  st = c->Use(kRankOf);
  c->Bind(st, 1, level);
  c->Bind(st, 2, me.timeMs);
  c->Bind(st, 3, seq);
  c->Step(st);
  // COUNT(*) yields a row even when nobody is ahead: 0 better rows give rank 1, 4 give rank 5.
  me.rank = sqlite3_column_int(st, 0) + 1;
  sqlite3_reset(st);

  auto side = [&](Stmt s) {
    sqlite3_stmt* q = c->Use(s);
    c->Bind(q, 1, level);
    c->Bind(q, 2, me.timeMs);
    c->Bind(q, 3, seq);
    // Either side may have to fill the window alone: with a count of 5, a player in last place
    // needs 4 rows from above.
    c->Bind(q, 4, count - 1);
    std::vector<ScoreRow> rows = c->Rows(q);
    sqlite3_reset(q);
    return rows;
  };
  // Comes nearest first, from the row just ahead of the player towards the top.
  std::vector<ScoreRow> above = side(kAbove);
  std::vector<ScoreRow> below = side(kBelow);
  return AroundWindow(std::move(above), std::move(me), std::move(below), count);
}

bool SqliteStore::Exists(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kExists);
  c->Bind(st, 1, level);
  c->Bind(st, 2, userId);
  bool found = c->Step(st);
  // Stopping on a found row leaves the statement active, and its read snapshot open, until this
  // reset.
  sqlite3_reset(st);
  return found;
}

int64_t SqliteStore::PlayerCount(int32_t level) {
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kCount);
  c->Bind(st, 1, level);
  c->Step(st);
  int64_t n = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return n;
}

SecretCheck SqliteStore::CheckSecret(int32_t userId, const std::string& secretHash) {
  std::lock_guard write(_writeMutex);
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kClaimSecret);
  c->Bind(st, 1, userId);
  c->Bind(st, 2, secretHash);
  c->Step(st);
  if (sqlite3_changes(c->db) > 0) return SecretCheck::FirstUse;
  st = c->Use(kFindSecret);
  c->Bind(st, 1, userId);
  if (!c->Step(st)) return SecretCheck::Differs;  // cannot happen: the insert found a row
  if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
    sqlite3_reset(st);
    return SecretCheck::Unclaimed;
  }
  const std::string kept = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_reset(st);
  return SameSecretHash(kept, secretHash) ? SecretCheck::Matches : SecretCheck::Differs;
}

void SqliteStore::AttachSecret(int32_t userId, const std::string& secretHash) {
  std::lock_guard write(_writeMutex);
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kAttachSecret);
  c->Bind(st, 1, userId);
  c->Bind(st, 2, secretHash);
  c->Step(st);
}

void SqliteStore::AddTelemetry(const TelemetryRecord& t) {
  std::lock_guard write(_writeMutex);
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kAddTelemetry);
  c->Bind(st, 1, t.level);
  c->Bind(st, 2, t.installation);
  c->Bind(st, 3, t.round);
  c->Bind(st, 4, t.damageDone);
  c->Bind(st, 5, t.durationMs);
  c->Bind(st, 6, t.bossKilled);
  c->Bind(st, 7, t.abilityUses);
  c->Bind(st, 8, t.remainingHp);
  c->Bind(st, 9, t.restarted);
  c->Step(st);
}

TelemetrySummary SqliteStore::SummarizeTelemetry(int32_t level) {
  TelemetrySummary out;
  auto c = _pool.Acquire();
  sqlite3_stmt* st = c->Use(kTelemetryCounts);
  c->Bind(st, 1, level);
  if (c->Step(st)) {
    out.fights = sqlite3_column_int64(st, 0);
    out.wins = sqlite3_column_int64(st, 1);
    out.restarts = sqlite3_column_int64(st, 2);
    out.installations = sqlite3_column_int64(st, 3);
    out.fullDamage = sqlite3_column_int(st, 4);
  }
  sqlite3_reset(st);
  if (out.fights == 0) return out;
  st = c->Use(kTelemetryMedian);
  c->Bind(st, 1, level);
  c->Bind(st, 2, out.fights / 2);
  if (c->Step(st)) out.medianDurationMs = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  st = c->Use(kTelemetryDeaths);
  c->Bind(st, 1, level);
  c->Bind(st, 2, TelemetrySummary::BUCKETS);
  c->Bind(st, 3, std::max(1, out.fullDamage));
  while (c->Step(st)) {
    const int64_t b = std::clamp<int64_t>(sqlite3_column_int64(st, 0), 0, TelemetrySummary::BUCKETS - 1);
    out.deathsByProgress[b] += sqlite3_column_int64(st, 1);
  }
  return out;
}

}  // namespace rrlb
