// The leaderboard's costs. Client side: one frame's poll of 20 requests in flight to a service
// that has not answered yet (target: within 50 µs), and reading a top-eight answer. Service
// side: the SQLite store's submission and rows-around query on a board of 10,000 players.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "leaderboard/SqliteStore.h"
#include "online/HttpService.h"
#include "online/ResponseObjectList.h"

using namespace rr;

namespace {

// A loopback port that takes connections and never answers.
struct SilentPeer {
  int fd = -1;
  int port = 0;
  SilentPeer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 128);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentPeer() { ::close(fd); }
};

void BM_HttpPollTwentyInFlight(benchmark::State& state) {
  SilentPeer peer;
  HttpService http;
  constexpr int kInFlight = 20;
  for (int i = 0; i < kInFlight; ++i) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(peer.port) + "/api/GetLeaderboard/" + std::to_string(i) + "/Top3";
    r.timeoutSeconds = 60;
    http.Send(std::move(r), [](const HttpResponse&) {});
  }
  // Let every connection open and every request go out before timing the steady state.
  for (int i = 0; i < 50; ++i) {
    http.WaitForActivity(2);
    http.Poll();
  }
  for (auto _ : state) http.Poll();
  if (http.inFlight() != kInFlight) state.SkipWithError("a request ended early");
}
BENCHMARK(BM_HttpPollTwentyInFlight)->Unit(benchmark::kMicrosecond);

void BM_ParseTopEightAnswer(benchmark::State& state) {
  std::string body = R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":[)";
  for (int i = 1; i <= 8; ++i)
    body += (i > 1 ? "," : "") + std::string(R"({"UserId":)") + std::to_string(100000 + i) +
            R"(,"Username":"player name )" + std::to_string(i) + R"(","IngameTime":)" + std::to_string(60000 + i) +
            R"(,"Rank":)" + std::to_string(i) + "}";
  body += "]}";
  for (auto _ : state) benchmark::DoNotOptimize(ResponseObjectList::Parse(body));
}
BENCHMARK(BM_ParseTopEightAnswer)->Unit(benchmark::kMicrosecond);

struct Board {
  std::string path;
  std::unique_ptr<rrlb::SqliteStore> store;
  static constexpr int kPlayers = 10000;
  Board() {
    path = (std::filesystem::temp_directory_path() / ("rimrider-bench-" + std::to_string(::getpid()) + ".db")).string();
    store = std::make_unique<rrlb::SqliteStore>(path, 2);
    for (int p = 1; p <= kPlayers; ++p) store->Submit(1, p, "p", 6000 + (p * 7919) % 500000);
  }
  ~Board() {
    store.reset();
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  }
};

void BM_SqliteSubmit(benchmark::State& state) {
  Board b;
  int p = 0;
  for (auto _ : state) {
    p = p % Board::kPlayers + 1;
    benchmark::DoNotOptimize(b.store->Submit(1, p, "p", 6000 + (p * 31) % 400000));
  }
}
BENCHMARK(BM_SqliteSubmit)->Unit(benchmark::kMicrosecond);

void BM_SqliteAroundMiddleOfTenThousand(benchmark::State& state) {
  Board b;
  int p = 0;
  for (auto _ : state) {
    p = p % Board::kPlayers + 1;
    benchmark::DoNotOptimize(b.store->Around(1, p, 5));
  }
}
BENCHMARK(BM_SqliteAroundMiddleOfTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
