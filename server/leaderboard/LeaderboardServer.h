// LeaderboardServer: the HTTP face of the leaderboard service (cpp-httplib). It answers the
// five endpoints the game's client uses, checks every input (ids and times in range, names
// bounded, valid UTF-8 and visible, bodies bounded however they are sent, no key written twice),
// answers bad requests with a 4xx status and a one-line message, storage failures with 503, and
// logs each request in one line. Scores are kept in the ScoreStore, which it does not own; the
// only state of its own is the rate limiters' buckets.
//
// Who may submit: a submission carries `Authorization: Bearer SECRET`; the store keeps a hash of
// the first secret seen for a player id, and a submission for that id with another secret is
// refused (403). Times below the level's floor (422) and clients over their rate (429, with
// Retry-After) are refused too. Connections are limited by GuardedHttpServer.
//
//   GET  /api/GetLeaderboard/{level}/Top3                    the best three rows
//   GET  /api/GetLeaderboard/{level}/TopN?count=N            the best N rows
//   GET  /api/GetLeaderboard/{level}?count=N&userId=U        N rows around player U
//   GET  /api/CheckUserExists/{level}/{userId}               Value 1 or 0
//   POST /api/SubmitScore  {"UserId","Username","IngameTime","PartitionKey"}   Value 1 when a new best
//   POST /api/SubmitReplay {"UserId","Username","IngameTime","PartitionKey","Version","Recording"}
//                          Value: the job id; the recording waits for a verifier (rimrider-verify)
//   POST /telemetry        the game's telemetry form (one anonymous record per fight)
//
// Proven times: with a ReplayQueue, SubmitReplay queues a win's recording and the verifiers put
// the times whose replay wins on the proven board; with `verifiedOnly` every list and existence
// check answers from that board, so a forged time never shows. Without a queue SubmitReplay
// answers 501.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "leaderboard/GuardedHttpServer.h"
#include "leaderboard/RateLimiter.h"
#include "leaderboard/ReplayQueue.h"
#include "leaderboard/ScoreStore.h"

namespace rrlb {

struct ServerLimits {
  static constexpr int32_t MAX_LEVEL_ID = 100000;       // level ids 0..this
  static constexpr int MAX_COUNT = 100;                 // rows one request may ask for
  static constexpr int32_t MIN_TIME_MS = 6000;          // ms; shorter wins are never kept
  static constexpr int32_t MAX_TIME_MS = 86400000;      // ms (one day)
  static constexpr size_t MAX_NAME_BYTES = 64;          // bytes of a display name (UTF-8)
  static constexpr size_t MAX_BODY_BYTES = 4096;        // bytes of a submission body
  // Bytes of a replay's body: a recording of at most 4 MiB (an hour-long fight at real frame
  // times) with every line end escaped in JSON, and the fields around it.
  static constexpr size_t MAX_REPLAY_BODY_BYTES = 9u << 20;
  static constexpr size_t MAX_RECORDING_BYTES = 4u << 20;
  static constexpr size_t MAX_VERSION_BYTES = 64;
  static constexpr size_t MIN_SECRET_CHARS = 16;        // a player's secret, in characters
  static constexpr size_t MAX_SECRET_CHARS = 128;
  // Requests one connection may carry before the service closes it. The library's default (5)
  // made a busy client reconnect every few requests (see also the listen backlog, CMakeLists).
  static constexpr size_t KEEP_ALIVE_REQUESTS = 1000;
};

/// The fastest time the service accepts per level, in ms: a margin below the fastest win we
/// know of each level of our campaign. A level not listed has only MIN_TIME_MS.
std::map<int32_t, int32_t> OurTimeFloors();

/// The hash kept for a player's secret (SHA-256, lowercase hex).
std::string HashSecret(const std::string& secret);
/// A new random secret (43 characters of base64url: 256 bits).
std::string MakeSecret();

class LeaderboardServer {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  struct Options {
    int threads = 16;            // connections served at once (a request thread each)
    GuardedHttpServer::Limits connections;  // maxConnections is `threads`
    LogSink log;                 // one line per request; empty: no request log
    RateLimiter::Rate requestsPerAddress{50, 200};       // any request, per client address
    RateLimiter::Rate submissionsPerAddress{1, 20};      // submissions per client address
    RateLimiter::Rate submissionsPerPlayer{0.2, 5};      // submissions per player id
    std::map<int32_t, int32_t> timeFloorsMs = OurTimeFloors();  // level id -> fastest time, ms
    ReplayQueue* replays = nullptr;  // not owned; nullptr: no proven times (SubmitReplay 501)
    bool verifiedOnly = false;       // with `replays`: the lists show proven times only
  };
  /// Options with every rate limit off (load tests, the tests of other rules).
  static Options Unlimited(Options o);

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
  /// Connections being served now from one client address.
  int OpenConnectionsFrom(const std::string& address) const { return _http->OpenConnectionsFrom(address); }

 private:
  void Routes();
  struct Claim;
  /// The checks a submission and a replay share: the body, the player, the time, the secret.
  Claim ReadClaim(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body,
                  size_t maxBytes);
  void SubmitScore(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);
  void SubmitReplay(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);
  void CollectTelemetry(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);
  ScoreStore& _store;
  Options _options;
  RateLimiter _requests, _submissionsByAddress, _submissionsByPlayer;
  std::unique_ptr<GuardedHttpServer> _http;
  std::thread _thread;
  int _port = 0;
};

}  // namespace rrlb
