// Telemetry: the installation's identifier and fight counter across runs, the form as it goes
// out, and our collector keeping and summing up what arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <httplib.h>

#include "fight/FightServices.h"
#include "online/ClientKit.h"
#include "online/Telemetry.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "server/ServiceKit.h"

using namespace rr;
using namespace rr::test;

namespace {

// One run of the game as far as telemetry goes: a World with the kept-alive Telemetry.
struct GameRun {
  explicit GameRun(const std::string& url) {
    Settings::SetString(Telemetry::URL_SETTING, url);
    Telemetry::AddTo(world);
    world.Frame();
    telemetry = world.Find<Telemetry>();
  }
  HttpService& http() { return world.Service<HttpService>(); }
  void Settle() {
    for (int i = 0; i < 2000 && http().inFlight() > 0; ++i) {
      http().WaitForActivity(5);
      world.Frame();
    }
  }
  World world;
  Telemetry* telemetry = nullptr;
};

LevelTelemetry Fight(int level, int damage, bool killed, int hp) {
  LevelTelemetry r;
  r.levelID = level;
  r.damageDone = damage;
  r.roundTimeLength = 41234;
  r.bossKilled = killed;
  r.remainingUserHp = hp;
  return r;
}

}  // namespace

TEST(Telemetry, OneIdentifierPerInstallationAndACounterThatOnlyGrows) {
  TempSettings settings;
  std::string id;
  {
    GameRun first("http://127.0.0.1:9/telemetry");
    ASSERT_NE(first.telemetry, nullptr);
    id = first.telemetry->userIDString;
    EXPECT_EQ(id.size(), 22u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }))
        << id;
    EXPECT_EQ(Settings::GetString(Telemetry::USER_ID_SETTING), id);
    EXPECT_EQ(Settings::GetInt(Telemetry::ROUND_NUMBER_SETTING, -1), 0);
    // The fight fills the record with the next round number, as GameManager::SendTelemetry does.
    LevelTelemetry r = Fight(3, 500, false, 0);
    r.roundNumber = first.telemetry->RoundNumber() + 1;
    first.telemetry->SubmitLevelData(r);
    EXPECT_EQ(first.telemetry->levelData.roundNumber, 1);
    EXPECT_EQ(Settings::GetInt(Telemetry::ROUND_NUMBER_SETTING, -1), 1);
  }
  Settings::Reload();
  GameRun second("http://127.0.0.1:9/telemetry");
  EXPECT_EQ(second.telemetry->userIDString, id) << "the identifier is made once";
  EXPECT_EQ(second.telemetry->RoundNumber(), 1) << "the counter goes on from the stored value";
}

TEST(Telemetry, TheFormGoesOutInItsOrderWithPlainDecimalNumbers) {
  LevelData d;
  d.userID = "AbC-_0123456789xyzWQ12";
  d.levelID = 7;
  d.roundNumber = 12;
  d.damageDone = 1234567;
  d.roundTimeLength = 41234;
  d.bossKilled = 1;
  d.remainingUserHp = 2;
  EXPECT_EQ(d.ToForm(),
            "entry.1166999825=AbC-_0123456789xyzWQ12&entry.828498808=7&entry.214973640=12&entry.1426092653=1&"
            "entry.1035159973=1234567&entry.136275367=2&entry.625005571=41234&entry.1431074532=0&entry.30365257=0");
  EXPECT_EQ(FormEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  // The identifier: 16 bytes in base64url without the padding.
  EXPECT_EQ(Telemetry::GUIDToShortString({0xFB, 0xFF, 0xBF, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFF}),
            "-_-_AAECAwQFBgcICQoL_w");
}

TEST(Telemetry, OurCollectorKeepsEachFightAndSaysWherePlayersDie) {
  TempSettings settings;
  ServiceKit kit(StoreKind::Sqlite);
  ASSERT_TRUE(kit.ok()) << kit.skip;
  const int level = FreshLevel();
  GameRun run(kit.url() + "/telemetry");
  LogCapture log;
  // Three deaths at 10%, 15% and 75% of the boss's health, and a win (1000 damage is the whole).
  for (auto [damage, killed] : {std::pair{100, false}, {150, false}, {750, false}, {1000, true}}) {
    LevelTelemetry r = Fight(level, damage, killed, killed ? 2 : 0);
    r.roundNumber = run.telemetry->RoundNumber() + 1;
    run.telemetry->SubmitLevelData(r);
  }
  run.Settle();
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const LogLine& l) { return l.text == "Attempt data sent"; }),
            4);
  const rrlb::TelemetrySummary t = kit.store->SummarizeTelemetry(level);
  EXPECT_EQ(t.fights, 4);
  EXPECT_EQ(t.wins, 1);
  EXPECT_EQ(t.installations, 1);
  EXPECT_EQ(t.medianDurationMs, 41234);
  EXPECT_EQ(t.fullDamage, 1000);
  EXPECT_EQ(t.deathsByProgress[1], 2);
  EXPECT_EQ(t.deathsByProgress[7], 1);

  // Turned off, nothing is sent.
  run.telemetry->keepTrackingData = false;
  const uint64_t sent = run.http().sentCount();
  run.telemetry->SubmitLevelData(Fight(level, 10, false, 0));
  EXPECT_EQ(run.http().sentCount(), sent);
}

TEST(Telemetry, TheCollectorRefusesFormsItCannotTrust) {
  ServiceKit kit(StoreKind::Sqlite);
  ASSERT_TRUE(kit.ok()) << kit.skip;
  httplib::Client c("127.0.0.1", kit.server->port());
  const std::string good = LevelData{"AbC-_0123456789xyzWQ12", 4}.ToForm();
  struct Case {
    const char* what;
    std::string body;
    const char* type;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"a good form", good, "application/x-www-form-urlencoded", 200, "\"Value\":1"},
      {"another media type", good, "application/json", 415, "x-www-form-urlencoded"},
      {"a field twice", good + "&entry.828498808=5", "application/x-www-form-urlencoded", 400, "written twice"},
      {"no installation", good.substr(good.find('&') + 1), "application/x-www-form-urlencoded", 400,
       "installation id (entry.1166999825) is missing"},
      {"a short installation id", "entry.1166999825=abc&" + good.substr(good.find('&') + 1),
       "application/x-www-form-urlencoded", 400, "22 characters"},
      {"a bad escape", good + "&x=%G0", "application/x-www-form-urlencoded", 400, "bad %-escape"},
  };
  for (const Case& k : cases) {
    auto r = c.Post("/telemetry", k.body, k.type);
    ASSERT_TRUE(r) << k.what;
    EXPECT_EQ(r->status, k.status) << k.what;
    EXPECT_NE(r->body.find(k.message), std::string::npos) << k.what << ": " << r->body;
  }
  EXPECT_EQ(kit.store->SummarizeTelemetry(4).fights, 1);
}
