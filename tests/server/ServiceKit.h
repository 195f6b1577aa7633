// ServiceKit: the leaderboard service running inside the test process on 127.0.0.1 at a free
// port, over a store of either kind, with its request log kept so tests can count what the
// client asked for. Rate limits and time floors are off unless the options given turn them on
// (the tests of those rules do).
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "leaderboard/LeaderboardServer.h"
#include "server/StoreKit.h"

namespace rr::test {

class ServiceKit {
 public:
  /// Starts the service; `ok()` false (and `skip` set) when the store is not available.
  static rrlb::LeaderboardServer::Options Plain() {
    rrlb::LeaderboardServer::Options o = rrlb::LeaderboardServer::Unlimited({});
    o.threads = 8;
    o.timeFloorsMs.clear();
    return o;
  }

  explicit ServiceKit(StoreKind kind, rrlb::LeaderboardServer::Options o = Plain()) {
    store = MakeStore(kind, skip);
    if (!store) return;
    o.log = [this](const std::string& line) {
      std::lock_guard lock(_m);
      _lines.push_back(line);
    };
    server = std::make_unique<rrlb::LeaderboardServer>(*store, o);
    if (!server->Start("127.0.0.1", 0)) skip = "cannot bind a loopback port";
  }
  ~ServiceKit() {
    if (server) server->Stop();
  }

  bool ok() const { return server && skip.empty(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
  /// Requests whose log line holds " GET <pathPart>" or " POST <pathPart>" (prefix of the target).
  int Count(const std::string& methodAndTarget) {
    std::lock_guard lock(_m);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const std::string& l) {
      return l.find(" " + methodAndTarget) != std::string::npos;
    }));
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(_m);
    return _lines;
  }

  std::string skip;
  std::unique_ptr<rrlb::ScoreStore> store;
  std::unique_ptr<rrlb::LeaderboardServer> server;

 private:
  std::mutex _m;
  std::vector<std::string> _lines;
};

}  // namespace rr::test
