// Whole fights with the real health and attack: deaths end the fight once, the phase
// thresholds of the level folder reach the timeline, "Win" against an immune boss, a clear of
// running attacks, and the god ship.
#include <gtest/gtest.h>

#include "enemies/BossHP.h"
#include "enemies/EnemyAttack.h"
#include "fight/BossText.h"
#include "fight/FightSceneKit.h"
#include "platform/base/Log.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHP.h"

namespace rr::test {
namespace {

/// A running attack that notes how it was ended ("Comet" stands in for any attack family).
struct NotedAttack : EnemyAttack {
  // The list is static, so it outlives each test's world and keeps filling over the whole test
  // run; SetUp empties it so that one test never sees the kills of another.
  static inline std::vector<KilledFrom> kills;
  Vector2 startPos, endPos;
  bool endOnPlayer = false;
  float size = 0, travelSpeed = 0, acceleration = 0;
  EnemyBase* attachedEnemy = nullptr;
  void OnContactEnter(Collider2D&) override {}
  // The reason is noted before the object goes, so the list still tells how an attack ended after
  // its component no longer exists.
  void KillAttack(KilledFrom from) override {
    kills.push_back(from);
    world().Destroy(&gameObject());
  }
};

class FightScenarioTest : public FightTest {
 protected:
  // The base set-up runs first because Phase and the later Start build on it. "Comet" is
  // registered here so that a level file can name it, and phase 0 gets a single harmless move; a
  // test that needs other moves writes phase 0 again before it calls Start.
  void SetUp() override {
    FightTest::SetUp();
    NotedAttack::kills.clear();
    MoveRegistry::Register<"Comet", NotedAttack>({"test.NotedAttack", [](GameObject& g) { g.AddComponent<NotedAttack>(); }});
    Phase(0, R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])");
  }
  BossHP* bossHp() const { return world->FindWithTag("Boss")->GetComponent<BossHP>(); }
  PlayerHP* playerHp() const { return world->FindWithTag("Player")->GetComponent<PlayerHP>(); }
};

TEST_F(FightScenarioTest, ABossDeathAndAShipDeathInOneFrameEndTheFightOnce) {
  // Both orders run in one test, each pass with its own Start. The 50 damage equals the boss's
  // whole health, so a single hit kills it, and no frame runs between the two hits.
  for (bool bossFirst : {true, false}) {
    Write("fight.json", R"({"bossHp": 50})");
    Start(3, false);
    Run(2);
    LogCapture log;
    if (bossFirst) {
      bossHp()->TakeDamage(50);
      playerHp()->TakeDamage(100);
    } else {
      playerHp()->TakeDamage(100);
      bossHp()->TakeDamage(50);
    }
    // The first death decides: boss first means won, ship first means lost, whatever the second
    // hit does.
    EXPECT_EQ(gm()->playerWon(), bossFirst);
    int ends = 0;
    // A match of rfind at position 0 means the line starts with "Time: ", and the comparison adds
    // 1 for each such line. A second end of the fight would log a second time and make the count
    // 2.
    for (const LogLine& l : log.lines()) ends += l.text.rfind("Time: ", 0) == 0;
    EXPECT_EQ(ends, 1) << (bossFirst ? "boss first" : "ship first");
  }
}

TEST_F(FightScenarioTest, TheBossDeathRecordsTheLevelTime) {
  Write("fight.json", R"({"bossHp": 1000})");
  Start(3, false);
  Run(2);
  // The board is added before the boss dies, since the score is sent at the moment of death and
  // not when the win sequence ends.
  auto* board = world->CreateObject("Leaderboard")->AddComponent<TestLeaderboard>();
  ticks()->SetTotalTime(83.4567f);
  LogCapture log;
  bossHp()->TakeDamage(1000);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Time: 83.4567"));
  ASSERT_EQ(board->sent.size(), 1u);
  // Milliseconds are cut, not rounded: 83.4567 s is 83456.7 ms and is sent as 83456.
  EXPECT_EQ(board->sent[0].inGameTime, 83456);
  EXPECT_FLOAT_EQ(data()->GetLevelTime(3), 83.4567f);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_EQ(overlays->shown, std::vector<std::string>{"win"});
  EXPECT_TRUE(world->FindWithTag("Player")->GetComponents<PlayerAttack>().front()->enabled())
      << "the attack component itself stays; its holder is off and it does not shoot";
}

TEST_F(FightScenarioTest, AShipDeathOffersTheReviveAndARevivedDeathEndsTheFight) {
  Start(3, false);
  Run(2);
  playerHp()->TakeDamage(100);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_EQ(overlays->shown, std::vector<std::string>{"revive"});
  gm()->ReviveGame();
  ASSERT_TRUE(RunUntil([&] { return gm()->gameState == GameState::Active; }));
  EXPECT_TRUE(playerHp()->HasRevived());
  // The listener is added only after the revive, so the first death is not in the count.
  int finished = 0;
  gm()->onGameFinished.AddListener([&] { ++finished; });
  Run(120);  // past the revive's immunity
  playerHp()->TakeDamage(100);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_EQ(finished, 1) << "a second death ends the fight for the attacks";
  EXPECT_EQ(overlays->shown, (std::vector<std::string>{"revive", "deactivate", "lose"}));
}

TEST_F(FightScenarioTest, HealthThresholdsOfTheFolderChangeThePhase) {
  // The two later phases send the boss to opposite sides, so its position alone tells which one
  // ran: x = 3 for phase 1, x = -3 for phase 2.
  Write("fight.json", R"({"bossHp": 1000000, "phaseHpValues": [60, 20]})");
  Phase(1, R"([{"Tick": 0.5, "Type": "MoveBoss", "X": 3, "Y": 0}])");
  Phase(2, R"([{"Tick": 0.5, "Type": "MoveBoss", "X": -3, "Y": 0}])");
  Start(3, false);
  Run(2);
  bossHp()->TakeDamage(500000);  // 50 %: below 60, not below 20: one phase on
  // 90 frames are 1.5 s, enough for the new phase to reach its move at tick 0.5 and for the boss
  // to arrive.
  Run(90);
  EXPECT_EQ(world->FindWithTag("Boss")->transform().position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(bossHp()->GetCurrentPhase(), 1);
}

TEST_F(FightScenarioTest, WinDoesNothingWhileTheBossIsImmune) {
  Phase(0, R"([{"Tick": 0.5, "Type": "Win"}, {"Tick": 1.5, "Type": "Win"}])");
  Start(3, false);
  Run(2);
  // The boss must be immune before tick 0.5. After 2 + 60 frames the clock is near 1.03, so the
  // first "Win" has passed without effect; the next 60 frames take it to about 2.03, past the
  // second "Win" at 1.5.
  bossHp()->SetImmune(true);
  Run(60);
  EXPECT_FALSE(gm()->finished());
  EXPECT_FALSE(bossHp()->_isDead);
  bossHp()->SetImmune(false);
  Run(60);
  EXPECT_TRUE(gm()->finished());
  EXPECT_TRUE(gm()->playerWon());
}

TEST_F(FightScenarioTest, AClearKillsRunningAttacksOnly) {
  Phase(0, R"([{"Tick": 0.1, "Type": "Comet", "StartX": 0, "StartY": 0, "EndX": 1, "EndY": 1, "EndOnPlayer": false,
                "Size": 1, "TravelSpeed": 1, "Acceleration": 0},
               {"Tick": 0.2, "Type": "BossText", "Text": "hi", "ActiveTime": 9},
               {"Tick": 0.5, "Type": "ClearAttacks"},
               {"Tick": 5, "Type": "Comet", "StartX": 0, "StartY": 0, "EndX": 1, "EndY": 1, "EndOnPlayer": false,
                "Size": 1, "TravelSpeed": 1, "Acceleration": 0}])");
  Start(3, false);
  // One second covers the first Comet at 0.1, the text at 0.2 and the clear at 0.5, but not the
  // second Comet at tick 5. The text's active time of 9 keeps it from ending by itself before the
  // check.
  Run(60);
  EXPECT_EQ(NotedAttack::kills, std::vector<EnemyAttack::KilledFrom>{EnemyAttack::KilledFrom::Clear});
  EXPECT_NE(world->FindObjectOfType<BossText>(), nullptr) << "boss texts are not cleared";
  // Passing true includes inactive objects, which is how the waiting Comet is found; the first one
  // is already destroyed, so one is left.
  EXPECT_EQ(world->FindObjectsOfType<NotedAttack>(true).size(), 1u) << "the dormant attack is still queued";
}

TEST_F(FightScenarioTest, TheGodShipTakesNoDamageAndTheFightIsRecordedAsUsual) {
  Write("fight.json", R"({"bossHp": 2000})");
  Start(3, false, /*god=*/true);
  Run(2);
  EXPECT_FALSE(playerHp()->TakeDamage(100));
  EXPECT_EQ(playerHp()->hp, playerHp()->maxHp);
  // The ship's own attack wins the fight.
  ASSERT_TRUE(RunUntil([&] { return gm()->finished(); }, 60 * 120));
  EXPECT_TRUE(gm()->playerWon());
  // How long the ship needs to win is not fixed, so the stored time is compared with the manager's
  // own and not with a constant.
  EXPECT_FLOAT_EQ(data()->GetLevelTime(3), gm()->levelTime());
}

}  // namespace
}  // namespace rr::test
