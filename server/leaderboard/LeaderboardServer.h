// LeaderboardServer: the HTTP face of the leaderboard service (cpp-httplib). It answers the
// five endpoints the game's client uses, checks every input (ids and times in range, names
// bounded and valid UTF-8, bodies bounded), answers bad requests with 400 and a one-line
// message, storage failures with 503, and logs each request in one line. It keeps no state of
// its own between requests: everything is in the ScoreStore, which it does not own.
//
//   GET  /api/GetLeaderboard/{level}/Top3                    the best three rows
//   GET  /api/GetLeaderboard/{level}/TopN?count=N            the best N rows
//   GET  /api/GetLeaderboard/{level}?count=N&userId=U        N rows around player U
//   GET  /api/CheckUserExists/{level}/{userId}               Value 1 or 0
//   POST /api/SubmitScore  {"UserId","Username","IngameTime","PartitionKey"}   Value 1 when a new best
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "leaderboard/ScoreStore.h"

namespace httplib {
class Server;
}

namespace rrlb {

struct ServerLimits {
  static constexpr int32_t MAX_LEVEL_ID = 100000;       // level ids 0..this
  static constexpr int MAX_COUNT = 100;                 // rows one request may ask for
  static constexpr int32_t MIN_TIME_MS = 6000;          // ms; shorter wins are never kept
  static constexpr int32_t MAX_TIME_MS = 86400000;      // ms (one day)
  static constexpr size_t MAX_NAME_BYTES = 64;          // bytes of a display name (UTF-8)
  static constexpr size_t MAX_BODY_BYTES = 4096;        // bytes of a submission body
};

class LeaderboardServer {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  struct Options {
    int threads = 16;            // request threads (one per open connection)
    int readTimeoutSeconds = 5;  // a client that sends nothing for this long is dropped
    LogSink log;                 // one line per request; empty: no request log
  };

  LeaderboardServer(ScoreStore& store, Options options);
  ~LeaderboardServer();
  LeaderboardServer(const LeaderboardServer&) = delete;
  LeaderboardServer& operator=(const LeaderboardServer&) = delete;

  /// Binds `host`:`port` (0: any free port) and serves on a thread of its own. False if the
  /// address cannot be bound.
  bool Start(const std::string& host, int port);
  /// Binds and serves on the calling thread until Stop() (the executable).
  bool Run(const std::string& host, int port);
  void Stop();
  int port() const { return _port; }

 private:
  void Routes();
  ScoreStore& _store;
  Options _options;
  std::unique_ptr<httplib::Server> _http;
  std::thread _thread;
  int _port = 0;
};

}  // namespace rrlb
