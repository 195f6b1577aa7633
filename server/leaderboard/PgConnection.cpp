#include "leaderboard/PgConnection.h"

#include <cstdlib>

namespace rrlb {

namespace {
std::string S(int64_t v) { return std::to_string(v); }
int32_t I32(PGresult* r, int row, int col) {
  return static_cast<int32_t>(std::strtol(PQgetvalue(r, row, col), nullptr, 10));
}
}  // namespace

std::vector<ScoreRow> PgConnection::Rows(PGresult* r) {
  std::vector<ScoreRow> out;
  const int n = PQntuples(r);
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back({I32(r, i, 0), PQgetvalue(r, i, 1), I32(r, i, 2), 0});
  return out;
}

std::vector<ScoreRow> PgConnection::Top(int32_t level, int count) {
  std::vector<ScoreRow> rows = Rows(Run<2>("top", {S(level), S(count)}).get());
  for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int32_t>(i) + 1;
  return rows;
}

std::vector<ScoreRow> PgConnection::Around(int32_t level, int32_t userId, int count) {
  // One snapshot for the rank and both neighbourhoods.
  return Transaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&]() -> std::vector<ScoreRow> {
    PgResult found = Run<2>("find", {S(level), S(userId)});
    if (PQntuples(found.get()) == 0) return {};
    ScoreRow me{userId, PQgetvalue(found.get(), 0, 0), I32(found.get(), 0, 1), 0};
    const std::string seq = PQgetvalue(found.get(), 0, 2);
    PgResult rank = Run<3>("rank", {S(level), S(me.timeMs), seq});
    me.rank = I32(rank.get(), 0, 0) + 1;
    std::vector<ScoreRow> above = Rows(Run<4>("above", {S(level), S(me.timeMs), seq, S(count - 1)}).get());
    std::vector<ScoreRow> below = Rows(Run<4>("below", {S(level), S(me.timeMs), seq, S(count - 1)}).get());
    return AroundWindow(std::move(above), std::move(me), std::move(below), count);
  });
}

}  // namespace rrlb
