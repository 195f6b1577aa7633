// The client against services that misbehave: one that never answers, one that resets the
// connection, one that answers 500, one that sends garbage or far too much. Every fill ends in
// its failure path (after the timeout at worst) while the frames go on; nothing unreadable is
// cached. Also a top-three answer with more rows than asked for, and HTTPS behind a certificate
// nobody vouches for.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "OptionalDependency.h"
#include "online/APITester.h"
#include "online/ClientKit.h"
#include "online/RawPeer.h"
#include "platform/base/Log.h"

using namespace rr;
using namespace rr::test;

namespace {

// An HTTP server on loopback answering every GET with what `answer` says.
class CannedServer {
 public:
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;
  explicit CannedServer(Answer answer) {
    // The handler keeps its own copy of `answer` and runs on the server's threads, not on the
    // test's. Whatever an answer captures by reference must outlive the server and bear being read
    // from another thread.
    _http.Get(".*", [answer](const httplib::Request& q, httplib::Response& r) { answer(q, r); });
    port = _http.bind_to_any_port("127.0.0.1");
    // The port is bound before this thread starts, so `port` is already valid. The wait that
    // follows keeps the constructor from returning before the server runs, so neither a first
    // request nor an early stop comes too soon.
    _thread = std::thread([this] { _http.listen_after_bind(); });
    while (!_http.is_running()) std::this_thread::yield();
  }
  ~CannedServer() {
    // Stopping makes listen_after_bind return; without it the join below would never end.
    _http.stop();
    _thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  int port = 0;

 private:
  httplib::Server _http;
  std::thread _thread;
};

// Builds the service's list answer with n rows, where row i has id i, name "p" and i, 6000 + i ms
// and rank i. Rows(2) therefore holds 6001 ms and 6002 ms. With n = 0 the list is empty but still
// valid JSON.
std::string Rows(int n) {
  std::string body = R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":[)";
  for (int i = 1; i <= n; ++i)
    body += (i > 1 ? "," : "") + std::string(R"({"UserId":)") + std::to_string(i) + R"(,"Username":"p)" +
            std::to_string(i) + R"(","IngameTime":)" + std::to_string(6000 + i) + R"(,"Rank":)" + std::to_string(i) + "}";
  return body + "]}";
}

constexpr int kLevel = 4;

}  // namespace

TEST(FailingService, EveryMisbehaviourEndsTheFillInItsFailurePath) {
  RawPeer hang(RawPeer::Hang), reset(RawPeer::Reset);
  CannedServer status500([](const httplib::Request&, httplib::Response& r) {
    r.status = 500;
    r.set_content("Internal Server Error", "text/plain");
  });
  CannedServer garbage([](const httplib::Request&, httplib::Response& r) {
    // The explicit length keeps the zero byte at the front; a plain C string would end right there
    // and the body would lose its first part.
    r.set_content(std::string("\x00\xff{{[\"Value\":", 12) + std::string(300, '\x7f'), "application/json");
  });
  CannedServer huge([](const httplib::Request&, httplib::Response& r) {
    // 2 << 20 is 2097152 bytes. The expected log line names the size, so the answer has to be
    // turned down for its length and not for being blank.
    r.set_content(std::string(2 << 20, ' '), "application/json");
  });
  struct Case {
    const char* what;
    std::string url;
    const char* logged;  // a fragment of the line that says why
  };
  const Case cases[] = {
      {"never answers", hang.url(), "timed out"},
      {"resets the connection", reset.url(), ""},
      {"answers 500 with a page", status500.url(), "is not readable: not JSON"},
      {"answers garbage", garbage.url(), "is not readable"},
      {"answers far too much", huge.url(), "answer larger than"},
  };
  for (const Case& c : cases) {
    // Each case gets a new client, so no cache or pending fill carries over. One second of timeout
    // keeps the peer that never answers from holding up the test.
    ClientKit kit(c.url, /*timeoutSeconds=*/1);
    // Made after the kit, so lines logged while the client is set up are not counted.
    LogCapture log;
    kit.client->GenericFillLeaderboard(kLevel, 5, kit.top, kit.around, kit.row, [&] { ++kit.completed; },
                                       [&] { ++kit.failed; });
    const long frameBefore = kit.world.time().frameCount;
    EXPECT_TRUE(kit.PumpUntil([&] { return kit.failed > 0; })) << c.what;
    // More than one frame must have passed since the fill began; a client that blocked on the
    // socket would fail here.
    EXPECT_GT(kit.world.time().frameCount, frameBefore + 1) << c.what << ": frames went on while it waited";
    // The pump stops at the first failure, and the count must then be exactly one, with no
    // completion beside it.
    EXPECT_EQ(kit.failed, 1) << c.what;
    EXPECT_EQ(kit.completed, 0) << c.what;
    // The guard must be released on failure too, or this client would ignore later fills.
    EXPECT_FALSE(kit.client->requestSent()) << c.what;
    EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    // Both outcomes are fine: no cache entry for the level, or one whose top eight was never
    // filled.
    const LeaderboardClientCache* cache = kit.client->FindCache(kLevel);
    EXPECT_TRUE(!cache || !cache->TopEightIsCached()) << c.what << ": nothing unreadable is cached";
    EXPECT_TRUE(ClientKit::Rows(kit.top).empty() && ClientKit::Rows(kit.around).empty()) << c.what;
    // The submission to the same service is only logged.
    kit.client->SendScoreToServer(UserObject{5, "ann", 7000, kLevel});
    // Lets the submission run its course while the kit still exists.
    kit.Settle();
  }
}

// The body decides, not the status. The existence check is answered with 0, so the player counts
// as having no time, and the eight rows are split into three for the top panel and five for the
// other.
TEST(FailingService, AnErrorStatusWithAReadableBodyIsReadLikeASuccess) {
  CannedServer s([](const httplib::Request& q, httplib::Response& r) {
    r.status = 500;
    r.set_content(q.path.find("CheckUserExists") != std::string::npos ? R"({"Value":0})" : Rows(8), "application/json");
  });
  ClientKit kit(s.url());
  kit.Fill(kLevel);
  EXPECT_EQ(kit.completed, 1);
  EXPECT_EQ(ClientKit::Ranks(kit.top), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ClientKit::Ranks(kit.around), (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST(FailingService, TopThreeAnswersOfTwoAndFiveRows) {
  // The server's threads read this while the test changes it between the two fills.
  std::atomic<int> rows{2};
  CannedServer s([&](const httplib::Request&, httplib::Response& r) { r.set_content(Rows(rows), "application/json"); });
  {
  // The inner block ends this kit before `again` makes its own client, as
  // LeaderboardClient::Instance is a single static pointer.
  ClientKit kit(s.url());
  LogCapture log;
  kit.client->FillTopLeaderboard(kLevel, kit.top, kit.row);
  kit.Settle();
  ASSERT_NE(kit.client->FindCache(kLevel), nullptr);
  // Fewer rows than three are taken as they come and count as an answer.
  EXPECT_EQ(kit.client->FindCache(kLevel)->GetTopThree().size(), 2u);
  EXPECT_EQ(ClientKit::Ranks(kit.top), (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Couldn't find times in cache, getting from server"));
  EXPECT_TRUE(log.Has(LogLevel::Info, Rows(2)) ) << "the top-three routine logs the raw body";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Cache updated"));
  }

  // Two rows too many: the cache keeps the first three, and the panel shows the same three.
  rows = 5;
  ClientKit again(s.url());
  again.client->FillTopLeaderboard(kLevel, again.top, again.row);
  again.Settle();
  ASSERT_NE(again.client->FindCache(kLevel), nullptr);
  EXPECT_EQ(again.client->FindCache(kLevel)->GetTopThree().size(), 3u);
  EXPECT_EQ(ClientKit::Ranks(again.top), (std::vector<int>{1, 2, 3}));
  // A full top panel is left alone; a fresh cache answers without a request.
  const uint64_t sent = again.http().sentCount();
  again.client->FillTopLeaderboard(kLevel, again.top, again.row);
  EXPECT_EQ(again.http().sentCount(), sent);
  EXPECT_EQ(ClientKit::Ranks(again.top).size(), 3u);
}

TEST(FailingService, ApiTesterLogsTheRowsItFetched) {
  CannedServer s([](const httplib::Request&, httplib::Response& r) { r.set_content(Rows(2), "application/json"); });
  ClientKit kit(s.url());
  auto* tester = kit.world.CreateObject("APITester")->AddComponent<APITester>();
  tester->baseUrl = s.url();
  tester->levelId = kLevel;
  tester->userId = 2;
  LogCapture log;
  tester->TestTopThree();
  tester->TestAroundUser();
  tester->TestUserExists();
  kit.Settle();
  EXPECT_TRUE(log.Has(LogLevel::Info, "UserId: 1 Username: p1 IngameTime: 6001 Rank: 1"));
  // Two list fetches, two warnings; the existence check adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "\"Cache updated\" after each fetch";
  // The tester fills a cache of its own, apart from the one in the kit's client.
  EXPECT_EQ(tester->cache().GetTopThree().size(), 2u);
  EXPECT_EQ(tester->cache().GetAroundUser().size(), 2u);
}

TEST(FailingService, HttpsRefusesACertificateNobodyVouchesFor) {
  // A self-signed certificate for 127.0.0.1, made for this test: the answer behind it is
  // perfectly readable, and must still never be read.
  TempSettings dir;
  const std::string cert = dir.dir + "/cert.pem", key = dir.dir + "/key.pem";
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " > /dev/null 2>&1";
  if (std::system(make.c_str()) != 0) RIMRIDER_SKIP_WITHOUT("openssl cannot make a test certificate (the openssl package)");
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get(".*", [](const httplib::Request&, httplib::Response& r) { r.set_content(Rows(8), "application/json"); });
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serve([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::yield();
  {
    ClientKit kit("https://127.0.0.1:" + std::to_string(port));
    LogCapture log;
    kit.Fill(kLevel);
    EXPECT_EQ(kit.failed, 1);
    EXPECT_EQ(kit.completed, 0);
    EXPECT_TRUE(log.Contains("certificate")) << "the failure names the certificate";
    EXPECT_EQ(kit.client->FindCache(kLevel), nullptr);
  }
  tls.stop();
  serve.join();
}
