// RedisServer: a throwaway redis-server for the tests that need one: on 127.0.0.1 at a free
// port, its files in a fresh temporary folder, nothing saved unless a test asks (Stop with
// `save`), stopped and deleted with the object. Stop() and Start() again on the same port make
// an outage. Without the redis-server binary (RIMRIDER_REDIS_BIN or /usr/bin/redis-server),
// `skipReason` says so and the tests skip.
#pragma once

#include <hiredis/hiredis.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "server/PgCluster.h"

namespace rr::test {

class RedisServer {
 public:
  static constexpr int START_POLLS = 500;  // 10 ms each: how long a start may take

  RedisServer() {
    const char* env = std::getenv("RIMRIDER_REDIS_BIN");
    _bin = env ? env : "/usr/bin/redis-server";
    if (!std::filesystem::exists(_bin)) {
      skipReason = "redis-server not found at " + _bin +
                   " (install the redis-server package: tools/install-deps.sh): Redis tests skipped";
      return;
    }
    char tmpl[] = "/tmp/rimrider-redis-XXXXXX";
    if (!::mkdtemp(tmpl)) {
      skipReason = "cannot make a temporary folder";
      return;
    }
    _dir = tmpl;
    port = PgCluster::FreePortForTests();
    url = "redis://127.0.0.1:" + std::to_string(port);
    if (!Start()) skipReason = "redis-server did not start (see " + _dir + "/redis.log)";
  }
  ~RedisServer() {
    Stop(false);
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }

  /// Starts the server (again); with a dump saved by Stop(true) it comes back with its data.
  bool Start() {
    const std::string cmd = _bin + " --port " + std::to_string(port) + " --bind 127.0.0.1 --save '' --appendonly no" +
                            " --dir " + _dir + " --daemonize yes --pidfile " + _dir + "/redis.pid --logfile " + _dir +
                            "/redis.log";
    if (std::system(cmd.c_str()) != 0) return false;
    for (int i = 0; i < START_POLLS; ++i) {
      if (Answers()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  /// Stops the server, saving its data first when `save` (it comes back with it) or not.
  void Stop(bool save) {
    if (_dir.empty() || !Answers()) return;
    redisContext* c = redisConnect("127.0.0.1", port);
    if (c && !c->err) {
      const char* argv[] = {"SHUTDOWN", save ? "SAVE" : "NOSAVE"};
      freeReplyObject(redisCommandArgv(c, 2, argv, nullptr));
    }
    if (c) redisFree(c);
    for (int i = 0; i < START_POLLS && Answers(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!save) std::filesystem::remove(_dir + "/dump.rdb");
  }

  std::string url, skipReason;
  int port = 0;

 private:
  bool Answers() const {
    redisContext* c = redisConnect("127.0.0.1", port);
    bool ok = false;
    if (c && !c->err) {
      const char* argv[] = {"PING"};
      redisReply* r = static_cast<redisReply*>(redisCommandArgv(c, 1, argv, nullptr));
      ok = r && r->type == REDIS_REPLY_STATUS;
      if (r) freeReplyObject(r);
    }
    if (c) redisFree(c);
    return ok;
  }

  std::string _bin, _dir;
};

}  // namespace rr::test
