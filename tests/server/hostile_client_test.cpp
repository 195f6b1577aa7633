// The service against a client that means harm: bodies that never end, connections held open
// or trickled, submissions for someone else's id, impossible times, floods, and names that
// hide what they say. Each case is answered at once, with its status and a message, and
// leaves the board as it was.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "leaderboard/SqliteStore.h"
#include "server/ServiceKit.h"

using namespace rr::test;

namespace {

constexpr const char* kSecret = "Bearer first-secret-of-ann-01";
constexpr int kWaitMs = 5000;  // the longest a test waits for the service to act (it acts at once)

std::string Score(int id, const std::string& name, int timeMs, int level) {
  return R"({"UserId":)" + std::to_string(id) + R"(,"Username":")" + name + R"(","IngameTime":)" +
         std::to_string(timeMs) + R"(,"PartitionKey":)" + std::to_string(level) + "}";
}

// A raw TCP connection from a chosen loopback address, for what httplib's client will not send.
class RawConnection {
 public:
  RawConnection(int port, const char* from = "127.0.0.1") {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from, &a.sin_addr);
    bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    _connected = connect(_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawConnection() { close(_fd); }
  RawConnection(const RawConnection&) = delete;

  bool connected() const { return _connected; }
  bool Send(const std::string& s) { return send(_fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size()); }
  /// What the service sends until it closes or `ms` pass with nothing more.
  std::string Receive(int ms = kWaitMs) {
    std::string out;
    char buf[4096];
    for (;;) {
      pollfd p{_fd, POLLIN, 0};
      if (poll(&p, 1, ms) <= 0) break;
      const ssize_t n = recv(_fd, buf, sizeof buf, 0);
      if (n <= 0) {
        _closed = true;
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  bool closedByService() const { return _closed; }

 private:
  int _fd = -1;
  bool _connected = false;
  bool _closed = false;
};

class HostileClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kit.ok()) << kit.skip; }
  httplib::Result Post(const std::string& body, const std::string& auth = kSecret,
                       const char* type = "application/json") {
    httplib::Headers h;
    if (!auth.empty()) h.emplace("Authorization", auth);
    return client.Post("/api/SubmitScore", h, body, type);
  }
  static rrlb::LeaderboardServer::Options Guarded() {
    rrlb::LeaderboardServer::Options o = ServiceKit::Plain();
    o.connections.maxPerAddress = 4;
    o.connections.requestSeconds = 1;
    o.connections.idleSeconds = 1;
    o.timeFloorsMs = {{1, 60000}};
    return o;
  }
  ServiceKit kit{StoreKind::Sqlite, Guarded()};
  httplib::Client client{"127.0.0.1", kit.server ? kit.server->port() : 0};
};

}  // namespace

TEST_F(HostileClientTest, RefusesWhatNoHonestGameSends) {
  ASSERT_EQ(Post(Score(21, "ann", 80000, 1))->status, 200);
  struct Case {
    const char* what;
    httplib::Result result;
    int status;
    const char* message;
  };
  Case cases[] = {
      {"someone else's id", Post(Score(21, "hacked name", 70000, 1), "Bearer another-secret-entirely"), 403,
       "player 21 submits with another secret"},
      {"no secret", Post(Score(22, "bob", 70000, 1), ""), 401, "Authorization: Bearer"},
      {"a secret too short", Post(Score(22, "bob", 70000, 1), "Bearer short"), 401, "Authorization: Bearer"},
      {"faster than the level can be won", Post(Score(21, "ann", 6000, 1)), 422,
       "IngameTime 6000 ms is faster than level 1 can be won (60000 ms)"},
      {"a key written twice", Post(R"({"UserId":21,"Username":"ann","IngameTime":90000,"IngameTime":61000,"PartitionKey":1})"),
       400, "the key \"IngameTime\" is written twice"},
      {"a right-to-left override", Post(Score(21, "a\\u202eb", 70000, 1)), 400,
       "Username must not hold U+202E (a bidirectional control)"},
      {"a zero-width space", Post(Score(21, "a\\u200bb", 70000, 1)), 400,
       "Username must not hold U+200B (a zero-width character)"},
      {"a lone high surrogate", Post(Score(21, "a\\ud800b", 70000, 1)), 400, "an unpaired surrogate escape"},
      {"a body on a read", client.Get("/api/GetLeaderboard/1/Top3", {{"Content-Length", "5"}}), 400,
       "this request takes no body"},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.result) << c.what;
    EXPECT_EQ(c.result->status, c.status) << c.what;
    EXPECT_NE(c.result->body.find(c.message), std::string::npos) << c.what << ": " << c.result->body;
  }
  EXPECT_EQ(kit.store->Top(1, 8), (std::vector<rrlb::ScoreRow>{{21, "ann", 80000, 1}})) << "nothing refused was kept";
  // Media types are compared without regard to case, and a charset is allowed.
  EXPECT_EQ(Post(Score(21, "ann", 79000, 1), kSecret, "APPLICATION/JSON; charset=utf-8")->status, 200);
  EXPECT_EQ(kit.store->Top(1, 1)[0].timeMs, 79000);
}

TEST_F(HostileClientTest, AnEndlessChunkedBodyIsRefusedAsSoonAsItPassesTheLimit) {
  RawConnection c(kit.server->port());
  ASSERT_TRUE(c.connected());
  ASSERT_TRUE(c.Send("POST /api/SubmitScore HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                     "Authorization: " + std::string(kSecret) + "\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // Up to 8 KiB in chunks, and then the client would go on for ever: the answer comes without
  // more. The service may close as soon as the limit is passed, so a later send can fail.
  const std::string chunk = "400\r\n" + std::string(1024, ' ') + "\r\n";
  for (int i = 0; i < 8 && c.Send(chunk); ++i) {
  }
  const std::string answer = c.Receive();
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
  EXPECT_NE(answer.find("body must be at most 4096 bytes"), std::string::npos) << answer;
  EXPECT_TRUE(c.closedByService());
}

TEST_F(HostileClientTest, HeldAndTrickledConnectionsNeitherQueueOthersNorStay) {
  // One client address holds as many connections as it may, half of them trickling a request;
  // the next ones it opens are closed at once.
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(kit.server->port(), "127.0.0.2"));
    if (i % 2) held.back()->Send("GET /api/GetLead");
  }
  // Give the service the four before the fifth (each is admitted as a thread takes it).
  for (int i = 0; i < 200 && kit.server->OpenConnectionsFrom("127.0.0.2") < 4; ++i)
    client.Get("/api/CheckUserExists/1/5");
  ASSERT_EQ(kit.server->OpenConnectionsFrom("127.0.0.2"), 4);
  RawConnection extra(kit.server->port(), "127.0.0.2");
  EXPECT_EQ(extra.Receive(), "");
  EXPECT_TRUE(extra.closedByService()) << "a connection beyond the address's share is closed at once";
  // Everyone else is answered meanwhile.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(client.Get("/api/GetLeaderboard/1/Top3")->status, 200);
  // The idle ones and the trickling ones are let go after their time (1 s here).
  for (auto& c : held) {
    c->Receive();
    EXPECT_TRUE(c->closedByService());
  }
}

TEST(HostileClientRates, SubmissionsOverTheirRateAreToldWhenToComeBack) {
  rrlb::LeaderboardServer::Options o = ServiceKit::Plain();
  o.submissionsPerPlayer = {0.01, 2};
  ServiceKit kit(StoreKind::Sqlite, o);
  ASSERT_TRUE(kit.ok()) << kit.skip;
  httplib::Client client("127.0.0.1", kit.server->port());
  const httplib::Headers auth{{"Authorization", kSecret}};
  EXPECT_EQ(client.Post("/api/SubmitScore", auth, Score(30, "cy", 9000, 2), "application/json")->status, 200);
  EXPECT_EQ(client.Post("/api/SubmitScore", auth, Score(30, "cy", 8000, 2), "application/json")->status, 200);
  auto third = client.Post("/api/SubmitScore", auth, Score(30, "cy", 7000, 2), "application/json");
  ASSERT_TRUE(third);
  EXPECT_EQ(third->status, 429);
  EXPECT_EQ(third->get_header_value("Retry-After"), "100");
  EXPECT_EQ(kit.store->Top(2, 1)[0].timeMs, 8000);
  // Another player is not held back by the first.
  EXPECT_EQ(client.Post("/api/SubmitScore", auth, Score(31, "di", 9000, 2), "application/json")->status, 200);
}

// Rows kept before secrets existed: their ids are locked until an operator attaches a secret.
TEST(HostileClientIdentity, RowsFromBeforeSecretsWaitForTheirClaim) {
  const auto dir = std::filesystem::temp_directory_path() / ("rimrider-lb-legacy-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "old.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE scores(level INTEGER NOT NULL, user_id INTEGER NOT NULL, username TEXT NOT NULL,"
                         " time_ms INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(level, user_id)) WITHOUT ROWID;"
                         "INSERT INTO scores VALUES(3, 40, 'old', 90000, 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    rrlb::SqliteStore store(path, 1);
    EXPECT_EQ(store.Top(3, 1)[0], (rrlb::ScoreRow{40, "old", 90000, 1})) << "old rows keep their times";
    EXPECT_EQ(store.CheckSecret(40, rrlb::HashSecret("whoever-comes-first")), rrlb::SecretCheck::Unclaimed);
    const std::string secret = rrlb::MakeSecret();
    store.AttachSecret(40, rrlb::HashSecret(secret));
    EXPECT_EQ(store.CheckSecret(40, rrlb::HashSecret(secret)), rrlb::SecretCheck::Matches);
    EXPECT_EQ(store.CheckSecret(40, rrlb::HashSecret("whoever-comes-first")), rrlb::SecretCheck::Differs);
  }
  std::filesystem::remove_all(dir);
}
