// The service's HTTP face: the answers' exact shape, bad input refused with 400 (or 413/415)
// and a message, never a crash, and the one-line request log.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "server/ServiceKit.h"

using namespace rr::test;

namespace {

class LeaderboardServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kit.ok()) << kit.skip; }
  httplib::Result Post(const std::string& body, const char* type = "application/json") {
    return client.Post("/api/SubmitScore", {{"Authorization", "Bearer test-player-secret-01"}}, body, type);
  }
  ServiceKit kit{StoreKind::Sqlite};
  httplib::Client client{"127.0.0.1", kit.server ? kit.server->port() : 0};
};

// The arguments are pasted in as raw JSON, so a caller quotes its own strings. That lets the
// bad-input test send a quoted id, the fraction 7000.5 or a broken name through the same helper.
std::string Score(const std::string& id, const std::string& name, const std::string& time, const std::string& level) {
  return R"({"UserId":)" + id + R"(,"Username":)" + name + R"(,"IngameTime":)" + time + R"(,"PartitionKey":)" + level +
         "}";
}

}  // namespace

TEST_F(LeaderboardServerTest, AnswersTheFiveEndpointsInTheClientsShape) {
  // Value 1 means the time was kept: this is the player's first on the level.
  ASSERT_EQ(Post(Score("5", R"("ann")", "7000", "1"))->body,
            R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":1})");
  // 7500 is slower than the 7000 already held, so Value is 0, yet the status is still 200.
  EXPECT_EQ(Post(Score("5", R"("ann")", "7500", "1"))->body,
            R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":0})");
  Post(Score("6", R"("Bé 🚀")", "6500", "1"));
  const std::string rows =
      R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":[)"
      R"({"UserId":6,"Username":"Bé 🚀","IngameTime":6500,"Rank":1},)"
      R"({"UserId":5,"Username":"ann","IngameTime":7000,"Rank":2}]})";
  // With two players on the board, the top 3, the top 8 and the five rows around user 5 are the
  // same two rows, so one expected text serves all three queries.
  EXPECT_EQ(client.Get("/api/GetLeaderboard/1/Top3")->body, rows);
  EXPECT_EQ(client.Get("/api/GetLeaderboard/1/TopN?count=8")->body, rows);
  EXPECT_EQ(client.Get("/api/GetLeaderboard/1?count=5&userId=5")->body, rows);
  EXPECT_EQ(client.Get("/api/CheckUserExists/1/6")->body,
            R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":1})");
  // A lookup accepts -999 and answers 0, while a submission with that id is refused with 400 in
  // the next test.
  EXPECT_EQ(client.Get("/api/CheckUserExists/1/-999")->body,
            R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":0})");
  // A player without a time gets an empty list, not an error.
  EXPECT_EQ(client.Get("/api/GetLeaderboard/1?count=5&userId=-999")->body,
            R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":[]})");
  // One line per request: time, peer, method, target, status, duration.
  auto lines = kit.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" 127.0.0.1 GET /api/GetLeaderboard/1?count=5&userId=-999 200 "), std::string::npos)
      << lines.back();
}

TEST_F(LeaderboardServerTest, RefusesBadRequestsWithAMessage) {
  struct Case {
    const char* what;
    httplib::Result result;
    int status;
    const char* message;
  };
  const std::string longName = "\"" + std::string(65, 'x') + "\"";
  Case cases[] = {
      {"level not a number", client.Get("/api/GetLeaderboard/abc/Top3"), 400, "level id must be"},
      {"level negative", client.Get("/api/GetLeaderboard/-1/TopN?count=8"), 400, "level id must be"},
      {"level too large", client.Get("/api/GetLeaderboard/99999999999/Top3"), 400, "level id must be"},
      {"count missing", client.Get("/api/GetLeaderboard/1/TopN"), 400, "count is missing"},
      {"count zero", client.Get("/api/GetLeaderboard/1/TopN?count=0"), 400, "count must be"},
      {"count too large", client.Get("/api/GetLeaderboard/1?count=101&userId=5"), 400, "count must be"},
      {"userId missing", client.Get("/api/GetLeaderboard/1?count=5"), 400, "userId is missing"},
      {"userId beyond 32 bits", client.Get("/api/CheckUserExists/1/2147483648"), 400, "userId must be"},
      {"body not JSON", Post("{\"UserId\":"), 400, "body is not valid JSON"},
      {"body a list", Post("[]"), 400, "body must be a JSON object"},
      {"wrong content type", Post(Score("5", "\"a\"", "7000", "1"), "text/plain"), 415, "Content-Type"},
      {"no identity", Post(Score("-999", "\"a\"", "7000", "1")), 400, "UserId must be in"},
      {"id a string", Post(Score("\"5\"", "\"a\"", "7000", "1")), 400, "UserId must be a whole number"},
      {"time under 6 s", Post(Score("5", "\"a\"", "5999", "1")), 400, "IngameTime must be in"},
      {"time a fraction", Post(Score("5", "\"a\"", "7000.5", "1")), 400, "IngameTime must be a whole number"},
      {"time huge", Post(Score("5", "\"a\"", "1e300", "1")), 400, "IngameTime must be a whole number"},
      {"level missing", Post(R"({"UserId":5,"Username":"a","IngameTime":7000})"), 400, "PartitionKey is missing"},
      {"name missing", Post(R"({"UserId":5,"IngameTime":7000,"PartitionKey":1})"), 400, "Username must be a string"},
      {"name empty", Post(Score("5", "\"  \"", "7000", "1")), 400, "Username must have"},
      {"name too long", Post(Score("5", longName, "7000", "1")), 400, "Username must have"},
      {"name with a newline", Post(Score("5", "\"a\\nb\"", "7000", "1")), 400, "Username must be UTF-8"},
      {"name with a C1 control", Post(Score("5", "\"a\\u0085\"", "7000", "1")), 400, "Username must be UTF-8"},
      {"name not UTF-8", Post(Score("5", "\"a\xff\"", "7000", "1")), 400, "body is not valid JSON"},
      {"lone surrogate", Post(Score("5", "\"a\\udc00\"", "7000", "1")), 400, "unpaired surrogate"},
      {"body too large", Post(std::string(5000, ' ') + Score("5", "\"a\"", "7000", "1")), 413, ""},
      {"unknown path", client.Get("/api/Nothing"), 404, ""},
  };
  for (Case& c : cases) {
    ASSERT_TRUE(c.result) << c.what;
    EXPECT_EQ(c.result->status, c.status) << c.what;
    EXPECT_NE(c.result->body.find(c.message), std::string::npos) << c.what << ": " << c.result->body;
  }
  EXPECT_EQ(kit.store->PlayerCount(1), 0) << "nothing refused was kept";
  // And the service still answers.
  EXPECT_EQ(client.Get("/api/CheckUserExists/1/5")->status, 200);
}
