// rimrider_loadtest: many simulated players submitting and reading at once against the
// leaderboard service on loopback, bounded in requests and in time; then a check that every
// best time sent is on the board exactly once.
//
//   rimrider_loadtest (--sqlite FILE | --postgres URL | --port N) [--players N] [--levels N]
//                     [--prefill] [--connections N] [--requests N] [--reads PCT]
//                     [--time-limit SECONDS] [--server-threads N] [--level-base N] [--seed N]
//                     [--rate PER_SECOND] [--hold N] [--only KIND] [--prefilled]
//
// Closed loop (the default): each connection sends its next request when the last is answered.
// Open loop (--rate): requests are due at a fixed rate in all, spread over the connections, and
// each latency is measured from the moment its request was due, so a service that falls behind
// shows its queue in the figures instead of slowing the load down.
// --hold N: meanwhile another client, from 127.0.0.2, keeps N connections open to the service,
// half of them idle and half trickling a request a byte a second, opening new ones as the
// service closes them.
//
// --only top3|top8|around|exists|submit: every request of that kind, for the figures of one
// endpoint. --prefilled: the boards already hold players 1..--players (filled in bulk outside,
// as tools/boardsweep.sh does): they need not start empty, and the final check, which knows
// only the times this run sent, is skipped.
//
// --sqlite/--postgres run the service inside this process on 127.0.0.1 over a fresh store;
// --port talks to a service already running on 127.0.0.1 (only loopback: this is a load test,
// not a tool to point at someone's server). Prints requests per second and p50/p99 latency
// for reads and for submissions. Exit status 1 when a request failed or the check found a
// lost or duplicated best time.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "leaderboard/LeaderboardServer.h"
#include "leaderboard/PostgresStore.h"
#include "leaderboard/SqliteStore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string sqlite, postgres;
  int port = 0;
  int players = 2000;        // distinct player ids per level
  int levels = 4;
  bool prefill = false;      // every player gets a time on every level before the run
  int connections = 32;      // simulated clients, one connection each
  int requests = 200000;     // in all
  int readPercent = 80;      // share of reads
  double timeLimit = 30;     // seconds
  int serverThreads = 64;
  int levelBase = 1000;      // above our own levels, whose time floors would refuse fast times
  double rate = 0;           // requests a second in all (open loop); 0: closed loop
  int hold = 0;              // connections held open by an idle or trickling client
  unsigned seed = 1;
  int only = -1;             // a RequestKind: every request of that kind; -1: the mix
  bool prefilled = false;    // boards filled outside: no empty-board check, no final check
};

// What a simulated player asks; the mix is --reads % reads spread evenly over the four reads.
enum RequestKind { kTop3, kTop8, kAround, kExists, kSubmit };
constexpr const char* kKindNames[] = {"top3", "top8", "around", "exists", "submit"};

constexpr int kMinTime = 6000, kMaxTime = 600000;  // ms of the simulated wins
constexpr int kAroundCount = 5;                     // rows a simulated player asks around them

// Each simulated player submits with a secret of its own.
httplib::Headers SecretOf(int player) {
  return {{"Authorization", "Bearer loadtest-player-secret-" + std::to_string(player)}};
}

struct Worker {
  std::vector<double> readUs, submitUs;             // latencies, µs
  std::map<std::pair<int, int>, int> best;          // (level, player) -> best time sent
  long failures = 0;
  std::string firstFailure;
};

// The idle and trickling client of --hold: keeps `count` connections open from 127.0.0.2.
class Holder {
 public:
  Holder(int port, int count) : _port(port), _count(count), _thread([this] { Run(); }) {}
  ~Holder() {
    _stop = true;
    _thread.join();
    for (int fd : _fds) close(fd);
  }
  long opened() const { return _opened; }

 private:
  int Open() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(_port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ++_opened;
    return fd;
  }
  void Run() {
    static const char kRequest[] = "GET /api/GetLeaderboard/1/Top3 HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<size_t> sent;
    int tick = 0;
    while (!_stop) {
      while (static_cast<int>(_fds.size()) < _count) {
        _fds.push_back(Open());
        sent.push_back(0);
      }
      for (size_t i = 0; i < _fds.size(); ++i) {
        char b;
        const ssize_t n = recv(_fds[i], &b, 1, MSG_PEEK);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN && errno != EINPROGRESS)) {
          close(_fds[i]);  // closed by the service: come back with another
          _fds[i] = Open();
          sent[i] = 0;
        } else if (i % 2 == 1 && tick % 10 == 0 && sent[i] + 1 < sizeof kRequest) {
          if (send(_fds[i], kRequest + sent[i], 1, MSG_NOSIGNAL) == 1) ++sent[i];
        }
      }
      ++tick;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  int _port, _count;
  std::vector<int> _fds;
  std::atomic<bool> _stop{false};
  std::atomic<long> _opened{0};
  std::thread _thread;
};

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

bool Number(const char* text, long lo, long hi, long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

int Usage() {
  std::cerr << "usage: rimrider_loadtest (--sqlite FILE | --postgres URL | --port N) [--players N] [--levels N]\n"
               "       [--prefill] [--connections N] [--requests N] [--reads PCT] [--time-limit SECONDS]\n"
               "       [--server-threads N] [--level-base N] [--seed N] [--rate PER_SECOND] [--hold N]\n"
               "       [--only top3|top8|around|exists|submit] [--prefilled]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long v = 0;
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    auto num = [&](long lo, long hi) {
      if (!Number(next(), lo, hi, v)) {
        std::cerr << "rimrider_loadtest: " << a << " takes " << lo << ".." << hi << "\n";
        std::exit(2);
      }
      return v;
    };
    if (a == "--sqlite") o.sqlite = next();
    else if (a == "--postgres") o.postgres = next();
    else if (a == "--port") o.port = static_cast<int>(num(1, 65535));
    else if (a == "--players") o.players = static_cast<int>(num(1, 100000000));
    else if (a == "--levels") o.levels = static_cast<int>(num(1, 1000));
    else if (a == "--prefill") o.prefill = true;
    else if (a == "--connections") o.connections = static_cast<int>(num(1, 1000));
    else if (a == "--requests") o.requests = static_cast<int>(num(1, 100000000));
    else if (a == "--reads") o.readPercent = static_cast<int>(num(0, 100));
    else if (a == "--time-limit") o.timeLimit = static_cast<double>(num(1, 3600));
    else if (a == "--server-threads") o.serverThreads = static_cast<int>(num(1, 1024));
    else if (a == "--level-base") o.levelBase = static_cast<int>(num(0, 90000));
    else if (a == "--seed") o.seed = static_cast<unsigned>(num(0, 1000000000));
    else if (a == "--rate") o.rate = static_cast<double>(num(1, 10000000));
    else if (a == "--hold") o.hold = static_cast<int>(num(1, 20000));
    else if (a == "--prefilled") o.prefilled = true;
    else if (a == "--only") {
      const std::string kind = next();
      for (int k = kTop3; k <= kSubmit; ++k)
        if (kind == kKindNames[k]) o.only = k;
      if (o.only < 0) return Usage();
    } else return Usage();
  }
  if ((o.sqlite.empty() ? 0 : 1) + (o.postgres.empty() ? 0 : 1) + (o.port ? 1 : 0) != 1) return Usage();

  // The service: in this process over a store, or one already running on loopback.
  std::unique_ptr<rrlb::ScoreStore> store;
  std::unique_ptr<rrlb::LeaderboardServer> server;
  std::string kind = "external";
  int port = o.port;
  try {
    if (!o.sqlite.empty()) store = std::make_unique<rrlb::SqliteStore>(o.sqlite, o.serverThreads);
    if (!o.postgres.empty()) store = std::make_unique<rrlb::PostgresStore>(o.postgres, o.serverThreads);
  } catch (const rrlb::StoreError& e) {
    std::cerr << "rimrider_loadtest: " << e.what() << "\n";
    return 1;
  }
  if (store) {
    kind = store->kind();
    // Every simulated player comes from 127.0.0.1: no per-address limits, no rate limits.
    rrlb::LeaderboardServer::Options so = rrlb::LeaderboardServer::Unlimited({});
    so.threads = o.serverThreads;
    so.connections.maxPerAddress = std::max(8, o.connections);
    server = std::make_unique<rrlb::LeaderboardServer>(*store, so);
    if (!server->Start("127.0.0.1", 0)) {
      std::cerr << "rimrider_loadtest: cannot bind a loopback port\n";
      return 1;
    }
    port = server->port();
  }

  // Boards must start empty so that the check knows every time on them.
  if (!o.prefilled) {
    httplib::Client c("127.0.0.1", port);
    for (int l = 0; l < o.levels; ++l) {
      auto r = c.Get(("/api/GetLeaderboard/" + std::to_string(o.levelBase + l) + "/TopN?count=1").c_str());
      if (!r || r->status != 200) {
        std::cerr << "rimrider_loadtest: the service does not answer on 127.0.0.1:" << port << "\n";
        return 1;
      }
      if (nlohmann::json::parse(r->body, nullptr, false).value("Value", nlohmann::json::array()).size() != 0) {
        std::cerr << "rimrider_loadtest: level " << o.levelBase + l
                  << " already has times: use a fresh database or another --level-base\n";
        return 1;
      }
    }
  }

  std::vector<Worker> workers(static_cast<size_t>(o.connections));
  if (o.prefill) {
    // Every player gets a time on every level, through the API, before the clock starts.
    std::vector<std::thread> threads;
    for (int w = 0; w < o.connections; ++w)
      threads.emplace_back([&, w] {
        httplib::Client c("127.0.0.1", port);
        c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
        std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(w));
        std::uniform_int_distribution<int> time(kMinTime, kMaxTime);
        for (int l = 0; l < o.levels; ++l)
          for (int p = 1 + w; p <= o.players; p += o.connections) {
            const int t = time(rng), level = o.levelBase + l;
            nlohmann::json body = {{"UserId", p}, {"Username", "p" + std::to_string(p)}, {"IngameTime", t}, {"PartitionKey", level}};
            auto r = c.Post("/api/SubmitScore", SecretOf(p), body.dump(), "application/json");
            if (!r || r->status != 200) ++workers[static_cast<size_t>(w)].failures;
            workers[static_cast<size_t>(w)].best[{level, p}] = t;
          }
      });
    for (auto& t : threads) t.join();
  }

  std::unique_ptr<Holder> holder;
  if (o.hold > 0) {
    holder = std::make_unique<Holder>(port, o.hold);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it take its connections
  }
  std::atomic<int> issued{0};
  // Every client connects and is answered once before the clock starts: a burst of connections
  // overflowing the service's listen backlog (SYNs retried after a second) is not what is measured.
  std::atomic<int> connected{0};
  std::atomic<bool> go{false};
  Clock::time_point start;
  // Open loop: connection w sends its k-th request at start + (k * connections + w) / rate.
  const auto interval = o.rate > 0 ? std::chrono::duration<double>(static_cast<double>(o.connections) / o.rate)
                                   : std::chrono::duration<double>(0);
  Clock::time_point deadline;
  std::vector<std::thread> threads;
  for (int w = 0; w < o.connections; ++w)
    threads.emplace_back([&, w] {
      Worker& me = workers[static_cast<size_t>(w)];
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);  // a POST's headers and body go in two writes: no Nagle wait
      c.set_read_timeout(10, 0);
      c.Get(("/api/GetLeaderboard/" + std::to_string(o.levelBase) + "/Top3").c_str());
      ++connected;
      while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
      std::mt19937 rng(o.seed + static_cast<unsigned>(w) * 104729u);
      std::uniform_int_distribution<int> pct(0, 99), player(1, o.players), level(o.levelBase, o.levelBase + o.levels - 1),
          time(kMinTime, kMaxTime), readKind(0, 3);
      const auto offset = std::chrono::duration<double>(o.rate > 0 ? w / o.rate : 0.0);
      for (long k = 0; issued.fetch_add(1) < o.requests && Clock::now() < deadline; ++k) {
        const int kind = o.only >= 0 ? o.only : pct(rng) < o.readPercent ? readKind(rng) : kSubmit;
        const bool read = kind != kSubmit;
        const int l = level(rng), p = player(rng);
        auto t0 = Clock::now();
        if (o.rate > 0) {
          // Due at its slot whether or not the service kept up: its latency counts from there.
          t0 = start + std::chrono::duration_cast<Clock::duration>(offset + interval * static_cast<double>(k));
          std::this_thread::sleep_until(t0);
        }
        int t = read ? 0 : time(rng);
        auto send = [&]() -> httplib::Result {
          if (!read) {
            nlohmann::json body = {{"UserId", p}, {"Username", "p" + std::to_string(p)}, {"IngameTime", t}, {"PartitionKey", l}};
            return c.Post("/api/SubmitScore", SecretOf(p), body.dump(), "application/json");
          }
          switch (kind) {
            case kTop3: return c.Get(("/api/GetLeaderboard/" + std::to_string(l) + "/Top3").c_str());
            case kTop8: return c.Get(("/api/GetLeaderboard/" + std::to_string(l) + "/TopN?count=8").c_str());
            case kAround:
              return c.Get(("/api/GetLeaderboard/" + std::to_string(l) + "?count=" + std::to_string(kAroundCount) +
                            "&userId=" + std::to_string(p)).c_str());
            default: return c.Get(("/api/CheckUserExists/" + std::to_string(l) + "/" + std::to_string(p)).c_str());
          }
        };
        httplib::Result r = send();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        if (!r || r->status != 200) {
          if (me.failures++ == 0)
            me.firstFailure = r ? "status " + std::to_string(r->status) + ": " + r->body : httplib::to_string(r.error());
          continue;
        }
        (read ? me.readUs : me.submitUs).push_back(us);
        if (!read) {
          auto [it, fresh] = me.best.try_emplace({l, p}, t);
          if (!fresh) it->second = std::min(it->second, t);
        }
      }
    });
  while (connected.load() < o.connections) std::this_thread::yield();
  start = Clock::now();
  deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.timeLimit));
  go.store(true, std::memory_order_release);
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // Merge what was sent.
  std::vector<double> reads, submits;
  std::map<std::pair<int, int>, int> best;
  long failures = 0;
  std::string firstFailure;
  for (Worker& w : workers) {
    reads.insert(reads.end(), w.readUs.begin(), w.readUs.end());
    submits.insert(submits.end(), w.submitUs.begin(), w.submitUs.end());
    for (auto& [k, t] : w.best) {
      auto [it, fresh] = best.try_emplace(k, t);
      if (!fresh) it->second = std::min(it->second, t);
    }
    failures += w.failures;
    if (firstFailure.empty()) firstFailure = w.firstFailure;
  }

  // The check: each (level, player) sent has exactly its best time, one row, a rank of its
  // own; each level has exactly as many rows as players sent times to it.
  long lost = 0, wrong = 0, duplicated = 0;
  if (!o.prefilled) {
    httplib::Client c("127.0.0.1", port);
    c.set_keep_alive(true);
    std::map<int, std::set<int>> ranks;
    std::map<int, long> playersOn;
    for (auto& [k, t] : best) {
      ++playersOn[k.first];
      auto r = c.Get(("/api/GetLeaderboard/" + std::to_string(k.first) + "?count=1&userId=" + std::to_string(k.second)).c_str());
      auto rows = r ? nlohmann::json::parse(r->body, nullptr, false).value("Value", nlohmann::json::array())
                    : nlohmann::json::array();
      if (rows.size() != 1 || rows[0].value("UserId", 0) != k.second) {
        ++lost;
        continue;
      }
      if (rows[0].value("IngameTime", 0) != t) ++wrong;
      if (!ranks[k.first].insert(rows[0].value("Rank", 0)).second) ++duplicated;
    }
    for (auto& [level, n] : playersOn) {
      // A duplicated row would push some rank past the number of players.
      if (!ranks[level].empty() && *ranks[level].rbegin() != n) ++duplicated;
    }
  }

  const std::string threadsNote = server ? std::to_string(o.serverThreads) + " server threads, " : "";
  std::printf("storage        %s (%s%d connections, %d players x %d levels%s)\n", kind.c_str(), threadsNote.c_str(),
              o.connections, o.players, o.levels, o.prefill ? ", prefilled" : "");
  if (o.rate > 0) std::printf("load           open loop at %.0f requests/s, latency from each request's due time\n", o.rate);
  if (holder)
    std::printf("held           %d connections kept open from 127.0.0.2 (%ld opened in all)\n", o.hold, holder->opened());
  std::printf("requests       %zu in %.2f s: %.0f/s\n", reads.size() + submits.size(), seconds,
              static_cast<double>(reads.size() + submits.size()) / seconds);
  std::printf("reads          %zu: %.0f/s  p50 %.3f ms  p99 %.3f ms\n", reads.size(),
              static_cast<double>(reads.size()) / seconds, Percentile(reads, 0.50) / 1000, Percentile(reads, 0.99) / 1000);
  std::printf("submissions    %zu: %.0f/s  p50 %.3f ms  p99 %.3f ms\n", submits.size(),
              static_cast<double>(submits.size()) / seconds, Percentile(submits, 0.50) / 1000,
              Percentile(submits, 0.99) / 1000);
  if (o.only >= 0) std::printf("kind           every request: %s\n", kKindNames[o.only]);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("cpu            %.2f s of this process (%.2f cores busy)\n", cpu, cpu / seconds);
  std::printf("failures       %ld%s%s\n", failures, failures ? ": " : "", firstFailure.c_str());
  if (o.prefilled)
    std::printf("check          skipped: the boards were filled outside this run\n");
  else
    std::printf("check          %zu best times: %ld lost, %ld wrong, %ld duplicated\n", best.size(), lost, wrong, duplicated);
  if (server) server->Stop();
  return failures || lost || wrong || duplicated ? 1 : 0;
}
