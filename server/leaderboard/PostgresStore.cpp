#include "leaderboard/PostgresStore.h"

#include "leaderboard/PgConnection.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>

namespace rrlb {

namespace {

// $1 level; the others as named in each statement.
constexpr std::array<PgPrepared, 23> kStatements = {{
    // A first time, or a better one, takes a new seq; a worse or equal one changes nothing.
    {"improve",
     "INSERT INTO scores(level, user_id, username, time_ms, seq) VALUES($1, $2, $3, $4, nextval('scores_seq')) "
     "ON CONFLICT(level, user_id) DO UPDATE SET username = excluded.username, time_ms = excluded.time_ms, "
     "seq = excluded.seq WHERE excluded.time_ms < scores.time_ms",
     4},
    {"rename", "UPDATE scores SET username = $3 WHERE level = $1 AND user_id = $2 AND username <> $3", 3},
    {"top", "SELECT user_id, username, time_ms FROM scores WHERE level = $1 ORDER BY time_ms, seq LIMIT $2", 2},
    {"find", "SELECT username, time_ms, seq FROM scores WHERE level = $1 AND user_id = $2", 2},
    {"find_row", "SELECT user_id, username, time_ms, seq FROM scores WHERE level = $1 AND user_id = $2", 2},
    {"rank", "SELECT COUNT(*) FROM scores WHERE level = $1 AND (time_ms, seq) < ($2, $3)", 3},
    {"above",
     "SELECT user_id, username, time_ms FROM scores WHERE level = $1 AND (time_ms, seq) < ($2, $3) "
     "ORDER BY time_ms DESC, seq DESC LIMIT $4",
     4},
    {"below",
     "SELECT user_id, username, time_ms FROM scores WHERE level = $1 AND (time_ms, seq) > ($2, $3) "
     "ORDER BY time_ms, seq LIMIT $4",
     4},
    // The rank index's rebuild: a level's rows in rank order, a page after a (time, seq).
    {"page",
     "SELECT user_id, username, time_ms, seq FROM scores WHERE level = $1 AND (time_ms, seq) > ($2, $3) "
     "ORDER BY time_ms, seq LIMIT $4",
     4},
    // The levels with rows: one index probe per level, not a walk over every row.
    {"levels",
     "WITH RECURSIVE l(v) AS (SELECT MIN(level) FROM scores UNION ALL "
     "SELECT (SELECT MIN(level) FROM scores WHERE level > l.v) FROM l WHERE l.v IS NOT NULL) "
     "SELECT v FROM l WHERE v IS NOT NULL",
     0},
    // Rows whose copy to the rank index failed, shared by every service process.
    {"mark_unindexed",
     "INSERT INTO rank_index_missed(level, user_id) VALUES($1, $2) ON CONFLICT(level, user_id) DO NOTHING", 2},
    {"any_unindexed", "SELECT EXISTS(SELECT 1 FROM rank_index_missed)", 0},
    {"take_unindexed",
     "SELECT m.level, m.user_id, s.username, s.time_ms, s.seq FROM rank_index_missed m "
     "LEFT JOIN scores s ON s.level = m.level AND s.user_id = m.user_id "
     "ORDER BY m.level FOR UPDATE OF m SKIP LOCKED LIMIT $1",
     1},
    {"drop_unindexed",
     "DELETE FROM rank_index_missed WHERE (level, user_id) IN (SELECT * FROM unnest($1::integer[], $2::integer[]))", 2},
    {"exists", "SELECT 1 FROM scores WHERE level = $1 AND user_id = $2", 2},
    {"count", "SELECT COUNT(*) FROM scores WHERE level = $1", 1},
    {"find_secret", "SELECT secret_hash FROM players WHERE user_id = $1", 1},
    {"claim_secret",
     "INSERT INTO players(user_id, secret_hash) VALUES($1, $2) ON CONFLICT(user_id) DO NOTHING", 2},
    {"attach_secret",
     "INSERT INTO players(user_id, secret_hash) VALUES($1, $2) "
     "ON CONFLICT(user_id) DO UPDATE SET secret_hash = excluded.secret_hash",
     2},
    {"add_telemetry",
     "INSERT INTO telemetry(installation, level, round, damage_done, duration_ms, boss_killed, ability_uses,"
     " remaining_hp, restarted) VALUES($2, $1, $3, $4, $5, $6, $7, $8, $9)",
     9},
    {"telemetry_counts",
     "SELECT COUNT(*), COALESCE(SUM(boss_killed), 0), COALESCE(SUM(restarted), 0), COUNT(DISTINCT installation),"
     " COALESCE(MAX(damage_done), 0) FROM telemetry WHERE level = $1",
     1},
    {"telemetry_median", "SELECT duration_ms FROM telemetry WHERE level = $1 ORDER BY duration_ms LIMIT 1 OFFSET $2", 2},
    {"telemetry_deaths",
     "SELECT LEAST($2::bigint - 1, damage_done::bigint * $2 / $3), COUNT(*) FROM telemetry"
     " WHERE level = $1 AND boss_killed = 0 AND restarted = 0 GROUP BY 1",
     3},
}};

// Instances starting together must not race on CREATE ... IF NOT EXISTS: one lock number
// for the schema, held for the transaction.
constexpr const char* kSchema =
    "SET client_min_messages TO warning;"
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7160421);"
    "CREATE SEQUENCE IF NOT EXISTS scores_seq;"
    "CREATE TABLE IF NOT EXISTS scores("
    "  level integer NOT NULL, user_id integer NOT NULL, username text NOT NULL,"
    "  time_ms integer NOT NULL, seq bigint NOT NULL,"
    "  PRIMARY KEY(level, user_id));"
    // Ranks, top N and the rows around a player walk this index; the primary key serves
    // existence, the player's own row and submissions.
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores(level, time_ms, seq);"
    // One anonymous record per fight, from the game's telemetry form.
    "CREATE TABLE IF NOT EXISTS telemetry("
    "  id bigserial PRIMARY KEY, received_at timestamptz NOT NULL DEFAULT now(), installation text NOT NULL,"
    "  level integer NOT NULL, round integer NOT NULL, damage_done integer NOT NULL, duration_ms integer NOT NULL,"
    "  boss_killed integer NOT NULL, ability_uses integer NOT NULL, remaining_hp integer NOT NULL,"
    "  restarted integer NOT NULL);"
    "CREATE INDEX IF NOT EXISTS telemetry_level ON telemetry(level, duration_ms);"
    // The rows a service process could not copy to the Redis rank index (Redis down): any
    // process replays them once Redis answers, so none is lost with the process that missed it.
    "CREATE TABLE IF NOT EXISTS rank_index_missed("
    "  level integer NOT NULL, user_id integer NOT NULL, PRIMARY KEY(level, user_id));"
    // The players' secrets, made once: the ids that already have rows get an entry without a
    // hash, so they stay locked until an operator claims them.
    "DO $$ BEGIN"
    "  IF to_regclass('players') IS NULL THEN"
    "    CREATE TABLE players(user_id integer PRIMARY KEY, secret_hash text);"
    "    INSERT INTO players(user_id, secret_hash) SELECT DISTINCT user_id, NULL FROM scores;"
    "  END IF;"
    "END $$;"
    "COMMIT;";

using Result = PgResult;

}  // namespace

struct PostgresStore::Connection : PgConnection {
  using PgConnection::PgConnection;
};

namespace {
std::string S(int64_t v) { return std::to_string(v); }
int32_t I32(PGresult* r, int row, int col) { return static_cast<int32_t>(std::strtol(PQgetvalue(r, row, col), nullptr, 10)); }
// An index row from columns (user_id, username, time_ms, seq) starting at `col`.
IndexRow IndexRowAt(PGresult* r, int row, int col) {
  IndexRow out;
  out.userId = I32(r, row, col);
  out.username = PQgetvalue(r, row, col + 1);
  out.timeMs = I32(r, row, col + 2);
  out.seq = std::strtoll(PQgetvalue(r, row, col + 3), nullptr, 10);
  return out;
}
}  // namespace

PostgresStore::PostgresStore(const std::string& url, int connections) {
  for (int i = 0; i < std::max(1, connections); ++i)
    _pool.Add(std::make_unique<Connection>(url, kStatements, i == 0 ? kSchema : nullptr));
}

// Defined here because destroying the pool needs the complete Connection type, which the header
// only declares.
PostgresStore::~PostgresStore() = default;

bool PostgresStore::Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) {
  auto c = _pool.Acquire();
  Result r = c->Run<4>("improve", {S(level), S(userId), username, S(timeMs)});
  // The count is "1" for an insert or an improvement and "0" when the WHERE clause held the update
  // back: with 9000 stored, 9500 changes nothing and only the rename runs. The sequence advances
  // even then, so seq has gaps; only its order counts.
  const bool changed = std::string(PQcmdTuples(r.get())) == "1";
  if (!changed) c->Run<3>("rename", {S(level), S(userId), username});
  return changed;
}

std::vector<ScoreRow> PostgresStore::Top(int32_t level, int count) { return _pool.Acquire()->Top(level, count); }

std::vector<ScoreRow> PostgresStore::Around(int32_t level, int32_t userId, int count) {
  return _pool.Acquire()->Around(level, userId, count);
}

std::optional<IndexRow> PostgresStore::Row(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  Result found = c->Run<2>("find_row", {S(level), S(userId)});
  if (PQntuples(found.get()) == 0) return std::nullopt;
  return IndexRowAt(found.get(), 0, 0);
}

std::vector<IndexRow> PostgresStore::Page(int32_t level, int32_t afterTimeMs, int64_t afterSeq, int limit) {
  auto c = _pool.Acquire();
  Result r = c->Run<4>("page", {S(level), S(afterTimeMs), S(afterSeq), S(limit)});
  std::vector<IndexRow> out;
  out.reserve(static_cast<size_t>(PQntuples(r.get())));
  for (int i = 0; i < PQntuples(r.get()); ++i) out.push_back(IndexRowAt(r.get(), i, 0));
  return out;
}

std::vector<int32_t> PostgresStore::Levels() {
  auto c = _pool.Acquire();
  Result r = c->Run<0>("levels", {});
  std::vector<int32_t> out;
  for (int i = 0; i < PQntuples(r.get()); ++i)
    out.push_back(static_cast<int32_t>(std::strtol(PQgetvalue(r.get(), i, 0), nullptr, 10)));
  return out;
}

void PostgresStore::MarkUnindexed(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  c->Run<2>("mark_unindexed", {S(level), S(userId)});
}

bool PostgresStore::AnyUnindexed() {
  auto c = _pool.Acquire();
  return std::string(PQgetvalue(c->Run<0>("any_unindexed", {}).get(), 0, 0)) == "t";
}

int PostgresStore::ReplayUnindexed(const std::function<void(int32_t, const std::vector<IndexRow>&)>& put, int limit) {
  auto c = _pool.Acquire();
  return c->Transaction("BEGIN", [&] {
    // Locked until the copies are made: another process takes other marks meanwhile, and a
    // process that fails here leaves them to the next round.
    Result r = c->Run<1>("take_unindexed", {S(limit)});
    const int n = PQntuples(r.get());
    std::map<int32_t, std::vector<IndexRow>> byLevel;
    std::string levels = "{", users = "{";
    for (int i = 0; i < n; ++i) {
      const int32_t level = I32(r.get(), i, 0);
      levels += (i ? "," : "") + S(level);
      users += (i ? "," : "") + S(I32(r.get(), i, 1));
      if (PQgetisnull(r.get(), i, 4)) continue;  // no row any more: nothing to copy
      byLevel[level].push_back(IndexRowAt(r.get(), i, 1));
    }
    for (const auto& [level, rows] : byLevel) put(level, rows);
    if (n > 0) c->Run<2>("drop_unindexed", {levels + "}", users + "}"});
    return n;
  });
}

bool PostgresStore::Exists(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  return PQntuples(c->Run<2>("exists", {S(level), S(userId)}).get()) > 0;
}

int64_t PostgresStore::PlayerCount(int32_t level) {
  auto c = _pool.Acquire();
  Result r = c->Run<1>("count", {S(level)});
  return std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
}

SecretCheck PostgresStore::CheckSecret(int32_t userId, const std::string& secretHash) {
  auto c = _pool.Acquire();
  Result claimed = c->Run<2>("claim_secret", {S(userId), secretHash});
  if (std::string(PQcmdTuples(claimed.get())) == "1") return SecretCheck::FirstUse;
  Result found = c->Run<1>("find_secret", {S(userId)});
  if (PQntuples(found.get()) == 0) return SecretCheck::Differs;  // cannot happen: the insert found a row
  if (PQgetisnull(found.get(), 0, 0)) return SecretCheck::Unclaimed;
  return SameSecretHash(PQgetvalue(found.get(), 0, 0), secretHash) ? SecretCheck::Matches : SecretCheck::Differs;
}

void PostgresStore::AttachSecret(int32_t userId, const std::string& secretHash) {
  auto c = _pool.Acquire();
  c->Run<2>("attach_secret", {S(userId), secretHash});
}

void PostgresStore::AddTelemetry(const TelemetryRecord& t) {
  auto c = _pool.Acquire();
  c->Run<9>("add_telemetry", {S(t.level), t.installation, S(t.round), S(t.damageDone), S(t.durationMs),
                              S(t.bossKilled), S(t.abilityUses), S(t.remainingHp), S(t.restarted)});
}

TelemetrySummary PostgresStore::SummarizeTelemetry(int32_t level) {
  TelemetrySummary out;
  auto c = _pool.Acquire();
  Result counts = c->Run<1>("telemetry_counts", {S(level)});
  auto at = [](PGresult* r, int row, int col) { return std::strtoll(PQgetvalue(r, row, col), nullptr, 10); };
  out.fights = at(counts.get(), 0, 0);
  out.wins = at(counts.get(), 0, 1);
  out.restarts = at(counts.get(), 0, 2);
  out.installations = at(counts.get(), 0, 3);
  out.fullDamage = static_cast<int32_t>(at(counts.get(), 0, 4));
  if (out.fights == 0) return out;
  Result median = c->Run<2>("telemetry_median", {S(level), S(out.fights / 2)});
  if (PQntuples(median.get()) > 0) out.medianDurationMs = at(median.get(), 0, 0);
  Result deaths =
      c->Run<3>("telemetry_deaths", {S(level), S(TelemetrySummary::BUCKETS), S(std::max(1, out.fullDamage))});
  for (int i = 0; i < PQntuples(deaths.get()); ++i) {
    const int64_t b = std::clamp<int64_t>(at(deaths.get(), i, 0), 0, TelemetrySummary::BUCKETS - 1);
    out.deathsByProgress[b] += at(deaths.get(), i, 1);
  }
  return out;
}

}  // namespace rrlb
