// rimrider-leaderboard: the leaderboard service the game's client talks to.
//
//   rimrider-leaderboard [--db FILE | --postgres URL [--redis URL]] [--host ADDR] [--port N] [--threads N]
//                        [--per-address N] [--time-floors FILE] [--no-rate-limits]
//                        [--verified-only] [--full-sync] [--quiet]
//   rimrider-leaderboard claim ID [--db FILE | --postgres URL]
//   rimrider-leaderboard telemetry --level ID [--db FILE | --postgres URL]
//   rimrider-leaderboard reindex --postgres URL --redis URL
//
// SQLite (--db, the default "leaderboard.db") runs on one machine; PostgreSQL (--postgres) lets
// any number of instances share one database behind a load balancer; with --redis they keep the
// ranks in Redis too (O(log n) per rank, whatever the board's size). SIGINT/SIGTERM stop it.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "leaderboard/IndexedStore.h"
#include "leaderboard/LeaderboardServer.h"
#include "leaderboard/PostgresStore.h"
#include "leaderboard/SqliteStore.h"
#include "platform/base/JsonFile.h"

namespace {

// Accepts the text only if all of it is a decimal number within lo..hi: "80x", "+80", an empty
// string and a value too large for int all fail. `out` can be overwritten even on failure, as
// "70000" does for a port, so callers must not use it then.
bool ReadNumber(const char* text, int lo, int hi, int& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

constexpr const char* kHelp =
    "rimrider-leaderboard: the Rimrider leaderboard service (HTTP, JSON)\n"
    "\n"
    "  --db FILE        keep the scores in this SQLite file (default: leaderboard.db)\n"
    "  --postgres URL   keep them in PostgreSQL instead (libpq URL or key=value string); give the\n"
    "                   password through PGPASSWORD or ~/.pgpass, not in the URL\n"
    "  --redis URL      with --postgres: keep the ranks in Redis too (redis://HOST:PORT[/DB]; a\n"
    "                   password through REDISCLI_AUTH), so that a rank costs O(log n); PostgreSQL\n"
    "                   stays the record, and while Redis is down the answers come from it\n"
    "  --host ADDR      address to listen on (default: 127.0.0.1; 0.0.0.0 behind a load balancer)\n"
    "  --port N         port to listen on (default: 8080; 0 picks a free one)\n"
    "  --threads N      connections served at once, a request thread each (default: 16); more\n"
    "                   are refused at once rather than queued\n"
    "  --per-address N  connections served at once from one client address (default: 8)\n"
    "  --time-floors FILE  JSON object of level id -> fastest time accepted, in ms (default: the\n"
    "                   floors of our own levels)\n"
    "  --no-rate-limits no per-address or per-player rate limits (load tests behind one address)\n"
    "  --verified-only  with --postgres: every list shows proven times only (a recording the\n"
    "                   verifiers, rimrider-verify, replayed to a win in the claimed time)\n"
    "  --full-sync      SQLite: every submission is on the disk before it is answered\n"
    "  --quiet          no request log (one line per request on stdout otherwise)\n"
    "  --help           this text\n"
    "\n"
    "  claim ID         gives player ID a new secret and prints it (for ids whose rows were stored\n"
    "                   before secrets existed, or a player who lost theirs): the player puts it in\n"
    "                   the game's settings as \"profileSecret\"\n"
    "  reindex          empties the Redis rank index and builds it again from PostgreSQL (needs\n"
    "                   --postgres and --redis; the services may keep running)\n"
    "  telemetry --level ID\n"
    "                   what the game's telemetry says of a level: fights, wins, the median fight\n"
    "                   and how far into the boss's health the players get when they die\n";

void PrintTelemetry(int32_t level, const rrlb::TelemetrySummary& t) {
  auto pct = [](int64_t part, int64_t whole) { return whole ? (100.0 * static_cast<double>(part) / static_cast<double>(whole)) : 0.0; };
  std::printf("level %d: %lld fights from %lld installations, %lld won (%.0f%%), %lld restarted; median fight %.1f s\n",
              level, static_cast<long long>(t.fights), static_cast<long long>(t.installations),
              static_cast<long long>(t.wins), pct(t.wins, t.fights), static_cast<long long>(t.restarts),
              static_cast<double>(t.medianDurationMs) / 1000.0);
  int64_t deaths = 0, most = 1;
  for (int64_t d : t.deathsByProgress) {
    deaths += d;
    most = std::max(most, d);
  }
  if (deaths == 0) return;
  std::printf("where players die (share of the boss's health taken when the ship was destroyed):\n");
  for (int b = 0; b < rrlb::TelemetrySummary::BUCKETS; ++b) {
    const int64_t d = t.deathsByProgress[b];
    const int bar = static_cast<int>(40 * d / most);
    std::printf("  %3d-%3d%%  %-40s %lld (%.0f%%)\n", b * 10, b * 10 + 10, std::string(static_cast<size_t>(bar), '#').c_str(),
                static_cast<long long>(d), pct(d, deaths));
  }
}

// Level id -> ms from a JSON object; false with a message on stderr.
bool ReadTimeFloors(const std::string& path, std::map<int32_t, int32_t>& floors) {
  rr::JsonError error;
  std::optional<nlohmann::json> j = rr::JsonFile::Read(path, &error);
  if (!j) {
    std::cerr << "rimrider-leaderboard: " << error.ToString() << "\n";
    return false;
  }
  if (!j->is_object()) {
    std::cerr << "rimrider-leaderboard: " << path << ": must be an object of level id -> ms\n";
    return false;
  }
  floors.clear();
  for (auto& [key, value] : j->items()) {
    int level = 0;
    if (!ReadNumber(key.c_str(), 0, rrlb::ServerLimits::MAX_LEVEL_ID, level) || !value.is_number_integer() ||
        value.get<int64_t>() < 0 || value.get<int64_t>() > rrlb::ServerLimits::MAX_TIME_MS) {
      std::cerr << "rimrider-leaderboard: " << path << ": entry \"" << key
                << "\" must be a level id with a time in ms\n";
      return false;
    }
    floors[level] = static_cast<int32_t>(value.get<int64_t>());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db = "leaderboard.db", postgres, redis, host = "127.0.0.1";
  int port = 8080, threads = 16, perAddress = 8, claimId = 0, telemetryLevel = -1;
  bool fullSync = false, quiet = false, verifiedOnly = false, rateLimits = true, claim = false, telemetry = false, reindex = false;
  std::map<int32_t, int32_t> floors = rrlb::OurTimeFloors();
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "claim") {
    if (argc < 3 || !ReadNumber(argv[2], 1, INT32_MAX, claimId)) {
      std::cerr << "rimrider-leaderboard: claim takes a player id, 1..2147483647\n";
      return 2;
    }
    claim = true;
    first = 3;
  } else if (argc > 1 && std::string(argv[1]) == "reindex") {
    reindex = true;
    first = 2;
  } else if (argc > 1 && std::string(argv[1]) == "telemetry") {
    telemetry = true;
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "rimrider-leaderboard: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--db") {
      db = value();
    } else if (a == "--postgres") {
      postgres = value();
    } else if (a == "--redis") {
      redis = value();
    } else if (a == "--host") {
      host = value();
    } else if (a == "--port") {
      if (!ReadNumber(value(), 0, 65535, port)) {
        std::cerr << "rimrider-leaderboard: --port takes 0..65535\n";
        return 2;
      }
    } else if (a == "--threads") {
      if (!ReadNumber(value(), 1, 1024, threads)) {
        std::cerr << "rimrider-leaderboard: --threads takes 1..1024\n";
        return 2;
      }
    } else if (a == "--per-address") {
      if (!ReadNumber(value(), 1, 1024, perAddress)) {
        std::cerr << "rimrider-leaderboard: --per-address takes 1..1024\n";
        return 2;
      }
    } else if (a == "--time-floors") {
      if (!ReadTimeFloors(value(), floors)) return 2;
    } else if (a == "--level" && telemetry) {
      if (!ReadNumber(value(), 0, rrlb::ServerLimits::MAX_LEVEL_ID, telemetryLevel)) {
        std::cerr << "rimrider-leaderboard: --level takes a level id\n";
        return 2;
      }
    } else if (a == "--no-rate-limits") {
      rateLimits = false;
    } else if (a == "--verified-only") {
      verifiedOnly = true;
    } else if (a == "--full-sync") {
      fullSync = true;
    } else if (a == "--quiet") {
      quiet = true;
    } else {
      std::cerr << "rimrider-leaderboard: unknown option " << a << " (see --help)\n";
      return 2;
    }
  }

  // Signals go to one waiting thread, which stops the server; the request threads never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  if ((!redis.empty() || reindex) && postgres.empty()) {
    std::cerr << "rimrider-leaderboard: --redis " << (reindex ? "and reindex need" : "needs")
              << " --postgres (the record the index is built from)\n";
    return 2;
  }
  if (verifiedOnly && postgres.empty()) {
    std::cerr << "rimrider-leaderboard: --verified-only needs --postgres (the verifiers share its job queue)\n";
    return 2;
  }
  if (reindex && redis.empty()) {
    std::cerr << "rimrider-leaderboard: reindex needs --redis URL\n";
    return 2;
  }

  auto logErr = [](const std::string& line) { std::cerr << "rimrider-leaderboard: " << line << std::endl; };
  // The indexed store uses the two before it: declared first, they are destroyed last.
  std::unique_ptr<rrlb::PostgresStore> truth;
  std::unique_ptr<rrlb::RedisRankIndex> index;
  std::unique_ptr<rrlb::ScoreStore> store;
  std::unique_ptr<rrlb::ReplayQueue> replays;
  try {
    // With PostgreSQL the service queues the replays of wins for the verifiers.
    if (!postgres.empty() && !reindex) replays = std::make_unique<rrlb::ReplayQueue>(postgres, std::max(1, threads / 4));
    // One database connection per request thread: no request waits for another's query.
    if (!redis.empty()) {
      truth = std::make_unique<rrlb::PostgresStore>(postgres, threads);
      index = std::make_unique<rrlb::RedisRankIndex>(redis, threads);
      auto indexed = std::make_unique<rrlb::IndexedStore>(*truth, *index, logErr);
      if (reindex) {
        const int64_t rows = indexed->Rebuild();
        std::cout << "rimrider-leaderboard: index rebuilt from PostgreSQL, " << rows << " rows" << std::endl;
        return 0;
      }
      indexed->CatchUp();  // builds the index if Redis is empty
      indexed->StartUpkeep(std::chrono::seconds(1));
      store = std::move(indexed);
    } else if (!postgres.empty()) {
      store = std::make_unique<rrlb::PostgresStore>(postgres, threads);
    } else {
      store = std::make_unique<rrlb::SqliteStore>(db, threads, fullSync);
    }
  } catch (const rrlb::StoreError& e) {
    std::cerr << "rimrider-leaderboard: " << e.what() << "\n";
    return 1;
  } catch (const rrlb::RedisDown& e) {
    std::cerr << "rimrider-leaderboard: " << e.what() << "\n";
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << "rimrider-leaderboard: --redis: " << e.what() << "\n";
    return 2;
  }

  if (telemetry) {
    if (telemetryLevel < 0) {
      std::cerr << "rimrider-leaderboard: telemetry needs --level ID\n";
      return 2;
    }
    try {
      PrintTelemetry(telemetryLevel, store->SummarizeTelemetry(telemetryLevel));
      return 0;
    } catch (const rrlb::StoreError& e) {
      std::cerr << "rimrider-leaderboard: " << e.what() << "\n";
      return 1;
    }
  }
  if (claim) {
    try {
      const std::string secret = rrlb::MakeSecret();
      store->AttachSecret(claimId, rrlb::HashSecret(secret));
      std::cout << secret << std::endl;
      std::cerr << "rimrider-leaderboard: player " << claimId
                << " has a new secret (above); give it to the player, who puts it in the game's settings as "
                   "\"profileSecret\"\n";
      return 0;
    } catch (const rrlb::StoreError& e) {
      std::cerr << "rimrider-leaderboard: " << e.what() << "\n";
      return 1;
    }
  }

  std::mutex out;
  rrlb::LeaderboardServer::Options options;
  options.threads = threads;
  options.connections.maxPerAddress = perAddress;
  options.timeFloorsMs = floors;
  options.replays = replays.get();
  options.verifiedOnly = verifiedOnly;
  if (!rateLimits) options = rrlb::LeaderboardServer::Unlimited(options);
  if (!quiet)
    options.log = [&out](const std::string& line) {
      std::lock_guard lock(out);
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    };
  rrlb::LeaderboardServer server(*store, options);

  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
  });
  stopper.detach();

  std::cout << "rimrider-leaderboard: " << store->kind() << " storage"
            << (postgres.empty() ? " in " + db : std::string()) << (verifiedOnly ? ", proven times only" : "")
            << ", listening on " << host << ":" << port
            << std::endl;
  if (!server.Run(host, port)) {
    std::cerr << "rimrider-leaderboard: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  std::cout << "rimrider-leaderboard: stopped" << std::endl;
  return 0;
}
