// rimrider_loadtest: many simulated players submitting and reading at once against the
// leaderboard service on loopback, bounded in requests and in time; then a check that every
// best time sent is on the board exactly once.
//
//   rimrider_loadtest (--sqlite FILE | --postgres URL | --port N) [--players N] [--levels N]
//                     [--prefill] [--connections N] [--requests N] [--reads PCT]
//                     [--time-limit SECONDS] [--server-threads N] [--level-base N] [--seed N]
//
// --sqlite/--postgres run the service inside this process on 127.0.0.1 over a fresh store;
// --port talks to a service already running on 127.0.0.1 (only loopback: this is a load test,
// not a tool to point at someone's server). Prints requests per second and p50/p99 latency
// for reads and for submissions. Exit status 1 when a request failed or the check found a
// lost or duplicated best time.
#include <httplib.h>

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
  unsigned seed = 1;
};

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
               "       [--server-threads N] [--level-base N] [--seed N]\n";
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
    else if (a == "--players") o.players = static_cast<int>(num(1, 1000000));
    else if (a == "--levels") o.levels = static_cast<int>(num(1, 1000));
    else if (a == "--prefill") o.prefill = true;
    else if (a == "--connections") o.connections = static_cast<int>(num(1, 1000));
    else if (a == "--requests") o.requests = static_cast<int>(num(1, 100000000));
    else if (a == "--reads") o.readPercent = static_cast<int>(num(0, 100));
    else if (a == "--time-limit") o.timeLimit = static_cast<double>(num(1, 3600));
    else if (a == "--server-threads") o.serverThreads = static_cast<int>(num(1, 1024));
    else if (a == "--level-base") o.levelBase = static_cast<int>(num(0, 90000));
    else if (a == "--seed") o.seed = static_cast<unsigned>(num(0, 1000000000));
    else return Usage();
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
    so.connections.maxPerAddress = o.serverThreads;
    server = std::make_unique<rrlb::LeaderboardServer>(*store, so);
    if (!server->Start("127.0.0.1", 0)) {
      std::cerr << "rimrider_loadtest: cannot bind a loopback port\n";
      return 1;
    }
    port = server->port();
  }

  // Boards must start empty so that the check knows every time on them.
  {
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

  std::atomic<int> issued{0};
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.timeLimit));
  std::vector<std::thread> threads;
  for (int w = 0; w < o.connections; ++w)
    threads.emplace_back([&, w] {
      Worker& me = workers[static_cast<size_t>(w)];
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);  // a POST's headers and body go in two writes: no Nagle wait
      c.set_read_timeout(10, 0);
      std::mt19937 rng(o.seed + static_cast<unsigned>(w) * 104729u);
      std::uniform_int_distribution<int> pct(0, 99), player(1, o.players), level(o.levelBase, o.levelBase + o.levels - 1),
          time(kMinTime, kMaxTime), readKind(0, 3);
      while (issued.fetch_add(1) < o.requests && Clock::now() < deadline) {
        const bool read = pct(rng) < o.readPercent;
        const int l = level(rng), p = player(rng);
        const auto t0 = Clock::now();
        int t = read ? 0 : time(rng);
        auto send = [&]() -> httplib::Result {
          if (!read) {
            nlohmann::json body = {{"UserId", p}, {"Username", "p" + std::to_string(p)}, {"IngameTime", t}, {"PartitionKey", l}};
            return c.Post("/api/SubmitScore", SecretOf(p), body.dump(), "application/json");
          }
          switch (readKind(rng)) {
            case 0: return c.Get(("/api/GetLeaderboard/" + std::to_string(l) + "/Top3").c_str());
            case 1: return c.Get(("/api/GetLeaderboard/" + std::to_string(l) + "/TopN?count=8").c_str());
            case 2:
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
  {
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
  std::printf("requests       %zu in %.2f s: %.0f/s\n", reads.size() + submits.size(), seconds,
              static_cast<double>(reads.size() + submits.size()) / seconds);
  std::printf("reads          %zu: %.0f/s  p50 %.3f ms  p99 %.3f ms\n", reads.size(),
              static_cast<double>(reads.size()) / seconds, Percentile(reads, 0.50) / 1000, Percentile(reads, 0.99) / 1000);
  std::printf("submissions    %zu: %.0f/s  p50 %.3f ms  p99 %.3f ms\n", submits.size(),
              static_cast<double>(submits.size()) / seconds, Percentile(submits, 0.50) / 1000,
              Percentile(submits, 0.99) / 1000);
  std::printf("failures       %ld%s%s\n", failures, failures ? ": " : "", firstFailure.c_str());
  std::printf("check          %zu best times: %ld lost, %ld wrong, %ld duplicated\n", best.size(), lost, wrong, duplicated);
  if (server) server->Stop();
  return failures || lost || wrong || duplicated ? 1 : 0;
}
