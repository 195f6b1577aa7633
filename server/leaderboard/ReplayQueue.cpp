#include "leaderboard/ReplayQueue.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "leaderboard/PgConnection.h"

namespace rrlb {

namespace {

constexpr std::array<PgPrepared, 15> kStatements = {{
    {"enqueue",
     "INSERT INTO replay_jobs(level, user_id, username, time_ms, version, recording) "
     "VALUES($1, $2, $3, $4, $5, $6) RETURNING id",
     6},
    // The oldest free job; a job another verifier holds is skipped, not waited for.
    {"take",
     "SELECT id, level, user_id, username, time_ms, version, recording FROM replay_jobs "
     "WHERE state = 'queued' ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED",
     0},
    {"settle", "UPDATE replay_jobs SET state = $2, reason = $3, settled_at = now() WHERE id = $1", 3},
    {"state", "SELECT state, reason FROM replay_jobs WHERE id = $1", 1},
    {"prove",
     "INSERT INTO proven_scores(level, user_id, username, time_ms, seq) VALUES($1, $2, $3, $4, nextval('proven_seq')) "
     "ON CONFLICT(level, user_id) DO UPDATE SET username = excluded.username, time_ms = excluded.time_ms, "
     "seq = excluded.seq WHERE excluded.time_ms < proven_scores.time_ms",
     4},
    {"top", "SELECT user_id, username, time_ms FROM proven_scores WHERE level = $1 ORDER BY time_ms, seq LIMIT $2", 2},
    {"find", "SELECT username, time_ms, seq FROM proven_scores WHERE level = $1 AND user_id = $2", 2},
    {"rank", "SELECT COUNT(*) FROM proven_scores WHERE level = $1 AND (time_ms, seq) < ($2, $3)", 3},
    {"above",
     "SELECT user_id, username, time_ms FROM proven_scores WHERE level = $1 AND (time_ms, seq) < ($2, $3) "
     "ORDER BY time_ms DESC, seq DESC LIMIT $4",
     4},
    {"below",
     "SELECT user_id, username, time_ms FROM proven_scores WHERE level = $1 AND (time_ms, seq) > ($2, $3) "
     "ORDER BY time_ms, seq LIMIT $4",
     4},
    {"count", "SELECT COUNT(*) FROM proven_scores WHERE level = $1", 1},
    // The player's best time still waiting for a verifier, and the proven rows around where it
    // would stand (after the equal times already proven), the player's own proven row left out.
    {"pending",
     "SELECT username, time_ms FROM replay_jobs WHERE level = $1 AND user_id = $2 AND state = 'queued' "
     "ORDER BY time_ms, id LIMIT 1",
     2},
    {"pending_rank", "SELECT COUNT(*) FROM proven_scores WHERE level = $1 AND user_id <> $2 AND time_ms <= $3", 3},
    {"pending_above",
     "SELECT user_id, username, time_ms FROM proven_scores WHERE level = $1 AND user_id <> $2 AND time_ms <= $3 "
     "ORDER BY time_ms DESC, seq DESC LIMIT $4",
     4},
    {"pending_below",
     "SELECT user_id, username, time_ms FROM proven_scores WHERE level = $1 AND user_id <> $2 AND time_ms > $3 "
     "ORDER BY time_ms, seq LIMIT $4",
     4},
}};

constexpr const char* kSchema =
    "SET client_min_messages TO warning;"
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(7160422);"
    "CREATE TABLE IF NOT EXISTS replay_jobs("
    "  id bigserial PRIMARY KEY, received_at timestamptz NOT NULL DEFAULT now(), level integer NOT NULL,"
    "  user_id integer NOT NULL, username text NOT NULL, time_ms integer NOT NULL, version text NOT NULL,"
    "  recording text NOT NULL, state text NOT NULL DEFAULT 'queued', reason text NOT NULL DEFAULT '',"
    "  settled_at timestamptz);"
    // The verifiers' walk: the queued jobs only, oldest first.
    "CREATE INDEX IF NOT EXISTS replay_jobs_queued ON replay_jobs(id) WHERE state = 'queued';"
    "CREATE SEQUENCE IF NOT EXISTS proven_seq;"
    "CREATE TABLE IF NOT EXISTS proven_scores("
    "  level integer NOT NULL, user_id integer NOT NULL, username text NOT NULL,"
    "  time_ms integer NOT NULL, seq bigint NOT NULL, PRIMARY KEY(level, user_id));"
    "CREATE INDEX IF NOT EXISTS proven_rank ON proven_scores(level, time_ms, seq);"
    "COMMIT;";

std::string S(int64_t v) { return std::to_string(v); }
int64_t I64(PGresult* r, int row, int col) { return std::strtoll(PQgetvalue(r, row, col), nullptr, 10); }

}  // namespace

const char* StateName(ReplayVerdict::State state) {
  switch (state) {
    case ReplayVerdict::State::Proven:
      return "proven";
    case ReplayVerdict::State::Refused:
      return "refused";
    case ReplayVerdict::State::Unverifiable:
      return "unverifiable";
  }
  return "refused";
}

struct ReplayQueue::Connection : PgConnection {
  using PgConnection::PgConnection;
};

ReplayQueue::ReplayQueue(const std::string& url, int connections) {
  for (int i = 0; i < std::max(1, connections); ++i)
    _pool.Add(std::make_unique<Connection>(url, kStatements, i == 0 ? kSchema : nullptr));
}

ReplayQueue::~ReplayQueue() = default;

int64_t ReplayQueue::Enqueue(const ReplayJob& job) {
  auto c = _pool.Acquire();
  PgResult r =
      c->Run<6>("enqueue", {S(job.level), S(job.userId), job.username, S(job.timeMs), job.version, job.recording});
  return I64(r.get(), 0, 0);
}

bool ReplayQueue::TakeOne(const std::function<ReplayVerdict(const ReplayJob&)>& verify) {
  auto c = _pool.Acquire();
  // The job's row stays locked until the verdict is kept: no other verifier can take it, and a
  // verifier that dies rolls back and leaves it queued.
  return c->Transaction("BEGIN", [&] {
    PgResult r = c->Run<0>("take", {});
    if (PQntuples(r.get()) == 0) return false;
    ReplayJob job;
    job.id = I64(r.get(), 0, 0);
    job.level = static_cast<int32_t>(I64(r.get(), 0, 1));
    job.userId = static_cast<int32_t>(I64(r.get(), 0, 2));
    job.username = PQgetvalue(r.get(), 0, 3);
    job.timeMs = static_cast<int32_t>(I64(r.get(), 0, 4));
    job.version = PQgetvalue(r.get(), 0, 5);
    job.recording.assign(PQgetvalue(r.get(), 0, 6), static_cast<size_t>(PQgetlength(r.get(), 0, 6)));
    r.reset();
    const ReplayVerdict verdict = verify(job);
    c->Run<3>("settle", {S(job.id), StateName(verdict.state), verdict.reason});
    if (verdict.state == ReplayVerdict::State::Proven)
      c->Run<4>("prove", {S(job.level), S(job.userId), job.username, S(job.timeMs)});
    return true;
  });
}

std::optional<std::pair<std::string, std::string>> ReplayQueue::State(int64_t id) {
  auto c = _pool.Acquire();
  PgResult r = c->Run<1>("state", {S(id)});
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return std::make_pair(std::string(PQgetvalue(r.get(), 0, 0)), std::string(PQgetvalue(r.get(), 0, 1)));
}

std::vector<ScoreRow> ReplayQueue::ProvenTop(int32_t level, int count) { return _pool.Acquire()->Top(level, count); }

std::vector<ScoreRow> ReplayQueue::ProvenAround(int32_t level, int32_t userId, int count) {
  auto c = _pool.Acquire();
  std::vector<ScoreRow> proven = c->Around(level, userId, count);
  PgResult pending = c->Run<2>("pending", {S(level), S(userId)});
  if (PQntuples(pending.get()) == 0) return proven;
  const int32_t timeMs = static_cast<int32_t>(I64(pending.get(), 0, 1));
  for (const ScoreRow& r : proven)
    if (r.userId == userId && r.timeMs <= timeMs) return proven;  // the proven time is as good
  // The fresh time, shown to its player where it would stand, marked as waiting.
  return c->Transaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&] {
    ScoreRow me{userId, PQgetvalue(pending.get(), 0, 0), timeMs, 0, true};
    const std::array<std::string, 4> near{S(level), S(userId), S(timeMs), S(count - 1)};
    me.rank = static_cast<int32_t>(I64(c->Run<3>("pending_rank", {near[0], near[1], near[2]}).get(), 0, 0)) + 1;
    std::vector<ScoreRow> above = PgConnection::Rows(c->Run<4>("pending_above", near).get());
    std::vector<ScoreRow> below = PgConnection::Rows(c->Run<4>("pending_below", near).get());
    return AroundWindow(std::move(above), std::move(me), std::move(below), count);
  });
}

bool ReplayQueue::ProvenExists(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  return PQntuples(c->Run<2>("find", {S(level), S(userId)}).get()) > 0;
}

int64_t ReplayQueue::ProvenCount(int32_t level) {
  auto c = _pool.Acquire();
  return I64(c->Run<1>("count", {S(level)}).get(), 0, 0);
}

}  // namespace rrlb
