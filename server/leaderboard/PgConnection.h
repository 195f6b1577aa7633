// PgConnection: one libpq connection with its statements prepared once, reset and prepared
// again when it broke, and helpers that turn every failure into StoreError. Every value goes to
// the server as a parameter of a prepared statement. Shared by the stores and the replay queue,
// with the queries of a ranked board (top N, the rows around a player) for a statement set that
// names them "top", "find", "rank", "above" and "below".
#pragma once

#include <libpq-fe.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "leaderboard/ScoreStore.h"

namespace rrlb {

struct PgPrepared {
  const char* name;
  const char* sql;
  int params;
};

struct PgResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

struct PgConnection {
  PGconn* conn = nullptr;
  std::span<const PgPrepared> statements;

  /// Connects to `url`; throws StoreError when it cannot. `schema` (SQL) runs first when given.
  PgConnection(const std::string& url, std::span<const PgPrepared> prepared, const char* schema = nullptr)
      : statements(prepared) {
    conn = PQconnectdb(url.c_str());
    if (PQstatus(conn) != CONNECTION_OK)
      throw StoreError(std::string("postgres: cannot connect: ") + PQerrorMessage(conn));
    if (schema) Exec(schema);
    Prepare();
  }
  ~PgConnection() { PQfinish(conn); }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  void Prepare() {
    for (const PgPrepared& p : statements) {
      PgResult r(PQprepare(conn, p.name, p.sql, p.params, nullptr));
      if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw StoreError(std::string("postgres: prepare ") + p.name + ": " + PQerrorMessage(conn));
    }
  }

  void EnsureOpen() {
    if (PQstatus(conn) == CONNECTION_OK) return;
    PQreset(conn);
    if (PQstatus(conn) != CONNECTION_OK) throw StoreError(std::string("postgres: ") + PQerrorMessage(conn));
    Prepare();
  }

  PgResult Exec(const char* sql) {
    EnsureOpen();
    PgResult r(PQexec(conn, sql));
    ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
      throw StoreError(std::string("postgres: ") + PQerrorMessage(conn));
    return r;
  }

  /// Runs a prepared statement with text parameters.
  template <size_t N>
  PgResult Run(const char* name, const std::array<std::string, N>& params) {
    EnsureOpen();
    std::array<const char*, N> values;
    for (size_t i = 0; i < N; ++i) values[i] = params[i].c_str();
    PgResult r(PQexecPrepared(conn, name, static_cast<int>(N), values.data(), nullptr, nullptr, 0));
    ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
      throw StoreError(std::string("postgres: ") + name + ": " + PQerrorMessage(conn));
    return r;
  }

  /// Runs `body` inside a transaction opened with `begin` ("BEGIN", "BEGIN ISOLATION LEVEL ...")
  /// and commits it after; when `body` throws, rolls it back and the exception goes on.
  template <class F>
  auto Transaction(const char* begin, F&& body) {
    Exec(begin);
    try {
      auto result = body();
      Exec("COMMIT");
      return result;
    } catch (...) {
      PQclear(PQexec(conn, "ROLLBACK"));
      throw;
    }
  }

  // A ranked board.
  /// Rows of (user_id, username, time_ms), unranked.
  static std::vector<ScoreRow> Rows(PGresult* r);
  std::vector<ScoreRow> Top(int32_t level, int count);
  /// In one snapshot: the player's row ("find": username, time_ms, seq), its rank and the rows
  /// on either side.
  std::vector<ScoreRow> Around(int32_t level, int32_t userId, int count);
};

}  // namespace rrlb
