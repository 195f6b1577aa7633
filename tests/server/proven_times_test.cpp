// Proven times, end to end: a win recorded by the game in a headless fight is sent to the real
// service over a throwaway PostgreSQL, two rimrider-verify processes share the queue, and only
// the genuine win reaches the board the service shows with --verified-only. Tampered recordings
// (a time edited, a press moved, another loadout, another level, another build, garbage, one
// that never ends) are each settled with their reason, and a replay that runs out of memory
// costs only its own verdict.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "OptionalDependency.h"
#include "app/Recording.h"
#include "app/RimriderRunKit.h"
#include "leaderboard/PostgresStore.h"
#include "leaderboard/ReplayQueue.h"
#include "online/ClientKit.h"
#include "platform/base/Log.h"
#include "server/ServiceKit.h"

namespace rr::test {
namespace {

constexpr const char* kSecret = "Bearer proven-times-secret-0001";

class ProvenTimesTest : public RimriderRun {
 protected:
  ProvenTimesTest() : RimriderRun("rimrider_proven_") {}

  void SetUp() override {
    RimriderRun::SetUp();
    PgCluster& pg = PgCluster::Shared();
    if (pg.url.empty()) {
      ASSERT_TRUE(pg.error.empty()) << "PostgreSQL is installed but the test cluster failed: " << pg.error;
      RIMRIDER_SKIP_WITHOUT(pg.skipReason);
    }
    url = pg.url;
    store = std::make_unique<rrlb::PostgresStore>(url, 2);
    queue = std::make_unique<rrlb::ReplayQueue>(url, 2);
    rrlb::LeaderboardServer::Options o = ServiceKit::Plain();
    o.replays = queue.get();
    o.verifiedOnly = true;
    proven = std::make_unique<rrlb::LeaderboardServer>(*store, o);
    o.verifiedOnly = false;
    every = std::make_unique<rrlb::LeaderboardServer>(*store, o);
    ASSERT_TRUE(proven->Start("127.0.0.1", 0) && every->Start("127.0.0.1", 0));
  }
  void TearDown() override {
    if (proven) proven->Stop();
    if (every) every->Stop();
    RimriderRun::TearDown();
  }

  // The game plays `level` headless from a kept plan, recording it; the recording's text and
  // the result line.
  std::pair<std::string, std::string> RecordWin(int level) {
    const auto [r, text] = RecordPlan(level, "", "win.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(r.output, m, std::regex("level [0-9]+: won in [0-9.]+ s"))) << r.output;
    return {text, m.str()};
  }

  // Submits a replay; the job id, or -1 with the status.
  int64_t Submit(int user, int level, int timeMs, const std::string& recording) {
    nlohmann::json body = {{"UserId", user},       {"Username", "p" + std::to_string(user)},
                           {"IngameTime", timeMs}, {"PartitionKey", level},
                           {"Version", "0.1.0"},   {"Recording", recording}};
    httplib::Client client("127.0.0.1", proven->port());
    auto res = client.Post("/api/SubmitReplay", {{"Authorization", kSecret + std::string(std::to_string(user))}},
                           body.dump(), "application/json");
    if (!res || res->status != 200) {
      ADD_FAILURE() << "SubmitReplay: " << (res ? std::to_string(res->status) + " " + res->body : "no answer");
      return -1;
    }
    return nlohmann::json::parse(res->body)["Value"].get<int64_t>();
  }

  RunOutcome Verify(const std::string& extra) {
    return Run("--postgres '" + url + "' --once " + extra, "", {}, "", RIMRIDER_VERIFY_BIN);
  }

  std::string Rows(rrlb::LeaderboardServer& server, int level) {
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/api/GetLeaderboard/" + std::to_string(level) + "/TopN?count=10");
    if (!res || res->status != 200) return res ? res->body : "no answer";
    std::string out;
    const nlohmann::json answer = nlohmann::json::parse(res->body);
    for (const auto& row : answer["Value"])
      out += std::to_string(row["UserId"].get<int>()) + ":" + std::to_string(row["IngameTime"].get<int>()) + " ";
    return out;
  }

  std::string url;
  std::unique_ptr<rrlb::PostgresStore> store;
  std::unique_ptr<rrlb::ReplayQueue> queue;
  std::unique_ptr<rrlb::LeaderboardServer> proven, every;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ProvenTimesTest, OnlyTheGenuineWinIsProvenAndEveryForgeryIsSettledWithItsReason) {
  const auto [recording, result] = RecordWin(1);
  // The client's milliseconds: the level time, cut to whole ms.
  const float seconds = std::stof(result.substr(result.find("won in ") + 7));
  const int ms = static_cast<int>(std::trunc(static_cast<double>(seconds) * 1000.0));

#if !defined(__SANITIZE_ADDRESS__)  // a sanitizer build's verifier has no memory limit to starve
  // A replay that cannot get the memory to load the level is refused, and the verifier goes on.
  const int64_t starved = Submit(9, 1, ms, recording);
  RunOutcome lean = Verify("--memory 1");
  EXPECT_EQ(lean.status, 0) << lean.output;
  auto starvedState = queue->State(starved);
  ASSERT_TRUE(starvedState);
  EXPECT_EQ(starvedState->first, "refused");
  EXPECT_NE(starvedState->second.find("the replay"), std::string::npos) << starvedState->second;
#endif

  // The first press (down and up) moved ten seconds later: the fight plays out otherwise.
  std::smatch press;
  ASSERT_TRUE(
      std::regex_search(recording, press, std::regex("event ([0-9]+) down pad\nevent ([0-9]+) up pad\n")));
  const std::string moved = Replace(recording, press.str(),
                                    "event " + std::to_string(std::stol(press[1]) + 600) + " down pad\nevent " +
                                        std::to_string(std::stol(press[2]) + 600) + " up pad\n");
  // A fight that never ends: a million frames of no time at all.
  const std::string endless =
      Replace(recording, recording.substr(recording.find("frames ")), "frames 1000000\nstep 0 1000000\nend\n");
  struct Case {
    int user, level, timeMs;
    std::string recording, state, reason;  // reason: a part of it
  };
  const Case cases[] = {
      {1, 1, ms, recording, "proven", ""},
      {2, 1, ms - 1000, recording, "refused",
       "the replay won in " + std::to_string(ms) + " ms, not the claimed " + std::to_string(ms - 1000) + " ms"},
      {3, 1, ms, moved, "refused", "the replay"},
      {4, 1, ms, Replace(recording, "attack Classic", "attack Baseball"), "refused", "the replay"},
      {5, 2, ms, recording, "refused", "the recording is of level 1, the claim of level 2"},
      {6, 1, ms, Replace(recording, "build 0.1.0", "build 0.0.9"), "unverifiable", "recorded by build 0.0.9"},
      {7, 1, ms, "rimrider-recording 2\nbuild x\n", "refused", "the recording does not read: line 2:"},
      {8, 1, ms, endless, "refused", "time budget"},
  };
  std::vector<int64_t> jobs;
  for (const Case& c : cases) jobs.push_back(Submit(c.user, c.level, c.timeMs, c.recording));

  // Two verifiers at once share the queue: each job is taken by exactly one of them.
  auto first = std::async(std::launch::async, [&] { return Verify("--budget 2"); });
  RunOutcome second = Verify("--budget 2");
  RunOutcome one = first.get();
  EXPECT_EQ(one.status, 0) << one.output;
  EXPECT_EQ(second.status, 0) << second.output;
  std::multiset<std::string> taken;
  for (const std::string* out : {&one.output, &second.output}) {
    std::istringstream lines(*out);
    for (std::string line; std::getline(lines, line);)
      if (std::smatch m; std::regex_search(line, m, std::regex("job ([0-9]+) "))) taken.insert(m[1]);
  }
  EXPECT_EQ(taken.size(), jobs.size()) << one.output << second.output;
  for (int64_t job : jobs) EXPECT_EQ(taken.count(std::to_string(job)), 1u) << "job " << job;

  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE("player " + std::to_string(cases[i].user));
    auto state = queue->State(jobs[i]);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->first, cases[i].state) << state->second;
    EXPECT_NE(state->second.find(cases[i].reason), std::string::npos) << state->second;
  }

  // A forged time sent as a plain score shows on the full board, never on the proven one.
  store->Submit(1, 10, "forger", 7000);
  EXPECT_EQ(Rows(*proven, 1), "1:" + std::to_string(ms) + " ");
  EXPECT_EQ(Rows(*every, 1), "10:7000 ");
  EXPECT_EQ(Rows(*proven, 2), "");
}

// Most players enter their fights from the map: such a win's recording starts at the fight's
// first frame and is proven like a --level one.
TEST_F(ProvenTimesTest, AWinEnteredFromTheMapIsProven) {
  const auto [r, recording] = RecordMapPlan("map_win.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  std::smatch won;
  ASSERT_TRUE(std::regex_search(r.output, won, std::regex("level 1: won in ([0-9.]+) s"))) << r.output;
  const int ms = static_cast<int>(std::trunc(static_cast<double>(std::stof(won[1])) * 1000.0));
  const int64_t job = Submit(1, 1, ms, recording);
  RunOutcome verified = Verify("");
  EXPECT_EQ(verified.status, 0) << verified.output;
  auto state = queue->State(job);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->first, "proven") << state->second;
  EXPECT_EQ(Rows(*proven, 1), "1:" + std::to_string(ms) + " ");
}

// What a replay's submission refuses before anything is queued, with its status and message.
TEST_F(ProvenTimesTest, SubmitReplayRefusesWhatItCannotKeep) {
  httplib::Client client("127.0.0.1", proven->port());
  auto post = [&](const std::string& body) {
    return client.Post("/api/SubmitReplay", {{"Authorization", std::string(kSecret) + "1"}}, body, "application/json");
  };
  auto replay = [](const std::string& recording, const std::string& version = "0.1.0") {
    return nlohmann::json{{"UserId", 1},       {"Username", "p1"},   {"IngameTime", 60000},
                          {"PartitionKey", 1}, {"Version", version}, {"Recording", recording}}
        .dump();
  };
  struct Case {
    std::string body;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {replay("rimrider-recording 2\n\x01"), 400, "Recording must be printable ASCII\n"},
      {replay(""), 400, "Recording must have 1..4194304 bytes\n"},
      {replay("rimrider-recording 2\n", std::string(65, 'v')), 400, "Version must have 1..64 bytes\n"},
      {replay(std::string(4u << 20, 'x') + "y"), 400, "Recording must have 1..4194304 bytes\n"},
  };
  for (const Case& c : cases) {
    auto res = post(c.body);
    ASSERT_TRUE(res) << c.message;
    EXPECT_EQ(res->status, c.status) << c.message;
    EXPECT_EQ(res->body, c.message);
  }
  EXPECT_FALSE(queue->TakeOne([](const rrlb::ReplayJob&) { return rrlb::ReplayVerdict{}; })) << "nothing was queued";
}

// A verifier killed in the middle of a replay leaves its job queued, and the next one settles it.
TEST_F(ProvenTimesTest, AJobOfAVerifierThatDiesGoesToTheNext) {
  const std::string endless = "rimrider-recording 2\nbuild " + app::Recording::ForThisBuild().BuildName() +
                              "\nlevel 1\nattack Classic\nmovement Classic\ngod 0\nseed 0\nframes 1000000\n"
                              "step 0 1000000\nend\n";
  const int64_t job = Submit(1, 1, 60000, endless);
  // The first verifier has a long budget and is killed while it replays.
  const std::string command = "exec '" + std::string(RIMRIDER_VERIFY_BIN) + "' --postgres '" + url +
                              "' --once --budget 600 > '" + (dir / "first.log").string() + "' 2>&1";
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Waits (bounded) until it holds the job: its row lock marks the row (xmax is no longer 0).
  // The probe itself must not lock the row: a verifier that found it locked would skip the job,
  // find no other and end (--once) before ever taking it.
  PGconn* probe = PQconnectdb(url.c_str());
  const std::string sql = "SELECT xmax::text <> '0' FROM replay_jobs WHERE id = " + std::to_string(job);
  bool held = false;
  // Up to 30 s: under a loaded machine (the whole suite at once) the verifier's start can be slow.
  for (int i = 0; i < 6000 && !held; ++i) {
    PGresult* r = PQexec(probe, sql.c_str());
    held = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && std::string(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    if (!held) ::usleep(5000);
  }
  PQfinish(probe);
  if (!held) {
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    std::ifstream log(dir / "first.log");
    FAIL() << "the first verifier never took the job; it said:\n" << std::string(std::istreambuf_iterator<char>(log), {});
  }
  ::kill(first, SIGKILL);
  int status = 0;
  ::waitpid(first, &status, 0);
  auto state = queue->State(job);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->first, "queued");
  RunOutcome next = Verify("--budget 0.5");
  EXPECT_EQ(next.status, 0) << next.output;
  state = queue->State(job);
  EXPECT_EQ(state->first, "refused");
  EXPECT_NE(state->second.find("time budget"), std::string::npos) << state->second;
}

// The game's client sends a win's recording after its score; the service queues it as sent, and
// shows a time still waiting for its verifier to its own player only, marked.
TEST_F(ProvenTimesTest, TheClientSendsTheWinsRecordingAndSeesItsFreshTimeMarked) {
  ClientKit kit("http://127.0.0.1:" + std::to_string(proven->port()));
  kit.signIn->id = "41";
  struct Recorder : ReplaySource {
    std::string WinRecording(int32_t levelId) override { return levelId == 3 ? "rimrider-recording 2\nend\n" : ""; }
  } recorder;
  kit.world.Register<ReplaySource>(&recorder);
  LogCapture log;
  kit.world.Find<ScoreSink>()->SendScoreToServer(ScoreRecord{41, "ann", 83456, 3});
  kit.Settle();
  EXPECT_TRUE(log.Has(LogLevel::Info, "Replay queued for verification"));
  bool seen = false;
  queue->TakeOne([&](const rrlb::ReplayJob& job) {
    seen = true;
    EXPECT_EQ(job.userId, 41);
    EXPECT_EQ(job.timeMs, 83456);
    EXPECT_EQ(job.recording, "rimrider-recording 2\nend\n");
    return rrlb::ReplayVerdict{rrlb::ReplayVerdict::State::Proven, ""};
  });
  EXPECT_TRUE(seen);
  // The score itself went to the full board at once.
  EXPECT_EQ(store->Top(3, 1).at(0).timeMs, 83456);

  // A fresh time waiting for its verifier is shown to its player alone, marked, where it would
  // stand; the game's client reads the row and passes over the extra field.
  Submit(43, 3, 80000, "rimrider-recording 2\n");
  httplib::Client raw("127.0.0.1", proven->port());
  auto around = raw.Get("/api/GetLeaderboard/3?count=3&userId=43");
  ASSERT_TRUE(around);
  EXPECT_NE(around->body.find(R"([{"UserId":43,"Username":"p43","IngameTime":80000,"Rank":1,"Verified":false},)"
                              R"({"UserId":41,"Username":"ann","IngameTime":83456,"Rank":2}])"),
            std::string::npos)
      << around->body;
  EXPECT_EQ(Rows(*proven, 3), "41:83456 ") << "the top lists show proven times only";
  std::optional<LeaderboardClient::Rows> rows;
  kit.client->GetAroundUser(3, 3, 43, [&](const LeaderboardClient::Rows& r) { rows = r; });
  ASSERT_TRUE(kit.PumpUntil([&] { return rows.has_value(); }));
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].ToString(), "UserId: 43 Username: p43 IngameTime: 80000 Rank: 1");
  kit.world.Unregister<ReplaySource>(&recorder);
}

}  // namespace
}  // namespace rr::test
