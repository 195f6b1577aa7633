// Whole fights with the real health and attack: deaths end the fight once, the phase
// thresholds of the level folder reach the timeline, "Win" against an immune boss, a clear of
// running attacks, the god ship, and the rules of a hit on the real ship: refused while it
// dashes and through a shape change's grace, and slowing it by its module's share.
#include <gtest/gtest.h>

#include "enemies/BossHP.h"
#include "enemies/EnemyAttack.h"
#include "fight/BossText.h"
#include "fight/FightSceneKit.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "player/MovementRecords.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementDash.h"
#include "progress/SaveFile.h"
#include "ui/UI_Notices.h"

namespace rr::test {
namespace {

/// A running attack that notes how it was ended ("Comet" stands in for any attack family).
struct NotedAttack : EnemyAttack {
  static inline std::vector<KilledFrom> kills;
  Vector2 startPos, endPos;
  bool endOnPlayer = false;
  float size = 0, travelSpeed = 0, acceleration = 0;
  EnemyBase* attachedEnemy = nullptr;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override {
    kills.push_back(from);
    world().Destroy(&gameObject());
  }
};

class FightScenarioTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    NotedAttack::kills.clear();
    MoveRegistry::Register<"Comet", NotedAttack>({"test.NotedAttack", [](GameObject& g) { g.AddComponent<NotedAttack>(); }});
    Phase(0, R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])");
  }
  BossHP* bossHp() const { return world->FindWithTag("Boss")->GetComponent<BossHP>(); }
  PlayerHP* playerHp() const { return world->FindWithTag("Player")->GetComponent<PlayerHP>(); }
  PlayerMovement* movement() const { return world->FindWithTag("Player")->GetComponent<PlayerMovement>(); }
  /// Runs frames until `seconds` of game time have passed since `since`.
  void RunUntilTime(float since, float seconds) {
    ASSERT_TRUE(RunUntil([&] { return world->time().time >= since + seconds - 1e-4f; }, 60 * 30));
  }
};

TEST_F(FightScenarioTest, ABossDeathAndAShipDeathInOneFrameEndTheFightOnce) {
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
    EXPECT_EQ(gm()->playerWon(), bossFirst);
    int ends = 0;
    for (const LogLine& l : log.lines()) ends += l.text.rfind("Time: ", 0) == 0;
    EXPECT_EQ(ends, 1) << (bossFirst ? "boss first" : "ship first");
  }
}

TEST_F(FightScenarioTest, TheBossDeathRecordsTheLevelTime) {
  Write("fight.json", R"({"bossHp": 1000})");
  Start(3, false);
  Run(2);
  auto* board = world->CreateObject("Leaderboard")->AddComponent<TestLeaderboard>();
  ticks()->SetTotalTime(83.4567f);
  LogCapture log;
  bossHp()->TakeDamage(1000);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Time: 83.4567"));
  ASSERT_EQ(board->sent.size(), 1u);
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
  int finished = 0;
  gm()->onGameFinished.AddListener([&] { ++finished; });
  Run(120);  // past the revive's immunity
  playerHp()->TakeDamage(100);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_EQ(finished, 1) << "a second death ends the fight for the attacks";
  EXPECT_EQ(overlays->shown, (std::vector<std::string>{"revive", "deactivate", "lose"}));
}

TEST_F(FightScenarioTest, HealthThresholdsOfTheFolderChangeThePhase) {
  Write("fight.json", R"({"bossHp": 1000000, "phaseHpValues": [60, 20]})");
  Phase(1, R"([{"Tick": 0.5, "Type": "MoveBoss", "X": 3, "Y": 0}])");
  Phase(2, R"([{"Tick": 0.5, "Type": "MoveBoss", "X": -3, "Y": 0}])");
  Start(3, false);
  Run(2);
  bossHp()->TakeDamage(500000);  // 50 %: below 60, not below 20: one phase on
  Run(90);
  EXPECT_EQ(world->FindWithTag("Boss")->transform().position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(bossHp()->GetCurrentPhase(), 1);
}

TEST_F(FightScenarioTest, WinDoesNothingWhileTheBossIsImmune) {
  Phase(0, R"([{"Tick": 0.5, "Type": "Win"}, {"Tick": 1.5, "Type": "Win"}])");
  Start(3, false);
  Run(2);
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
  Run(60);
  EXPECT_EQ(NotedAttack::kills, std::vector<EnemyAttack::KilledFrom>{EnemyAttack::KilledFrom::Clear});
  EXPECT_NE(world->FindObjectOfType<BossText>(), nullptr) << "boss texts are not cleared";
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
  EXPECT_FLOAT_EQ(data()->GetLevelTime(3), gm()->levelTime());
}

TEST_F(FightScenarioTest, TheResultIsOnDiskAsSoonAsItIsRecorded) {
  struct Case {
    bool won;
    bool autoSave;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.won ? "won" : "lost") + (c.autoSave ? "" : ", no AutoSave"));
    world.reset();  // the last case's scene ends (and saves) before this one begins
    std::filesystem::remove(SaveFile::Path());
    Write("fight.json", R"({"bossHp": 50})");
    Start(3, false);
    Run(2);
    data()->playerData()->AutoSave = c.autoSave;
    std::filesystem::remove(SaveFile::Path());
    ticks()->SetTotalTime(12.5f);
    if (c.won) bossHp()->TakeDamage(50);
    else playerHp()->TakeDamage(100);
    // The scene has not ended: a game killed on the result screen keeps what is on disk now.
    ASSERT_EQ(std::filesystem::exists(SaveFile::Path()), c.autoSave);
    if (!c.autoSave) continue;
    PlayerData onDisk = SaveFile::ReadFile(SaveFile::Path());
    EXPECT_EQ(onDisk.GetLevelStatus(3), c.won ? LevelStatus::Completed : LevelStatus::Uncompleted);
    if (c.won) {
      EXPECT_FLOAT_EQ(onDisk.GetLevelTime(3), 12.5f);
    }
  }
}

TEST_F(FightScenarioTest, ASaveThatCannotBeWrittenIsShownOnScreen) {
  Write("fight.json", R"({"bossHp": 50})");
  std::filesystem::create_directories(SaveFile::Path());  // a folder in the save's place
  Start(3, true);
  Run(2);
  bossHp()->TakeDamage(50);
  auto* notices = world->Find<UI_Notices>();
  ASSERT_NE(notices, nullptr);
  const std::string why = SaveFile::Path() + ": is a folder, not a regular file; not replacing it";
  EXPECT_EQ(notices->texts().back(), "The game could not be saved.\n" + why);
  EXPECT_TRUE(RunUntil([&] { return notices->texts().empty(); }, 60 * 10)) << "it goes after a while";
}

TEST_F(FightScenarioTest, AHitDuringADashIsRefusedAndCountsOnceTheDashEnds) {
  Save([](PlayerData& d) {
    d.UnlockMovement(PlayerMovementType::Dash);
    d.SetMove(PlayerMovementType::Dash);
  });
  script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("1 down key Space\n1.3 up key Space\n", "test", error)) << error;
  Start(3, false);
  UntilStarted();
  auto* dash = dynamic_cast<PlayerMovementDash*>(movement());
  ASSERT_NE(dash, nullptr) << "the saved loadout equips the dash";
  ASSERT_TRUE(RunUntil([&] { return dash->isDashing; }, 120));
  Run(5);
  EXPECT_FALSE(playerHp()->TakeDamage(1)) << "a dashing ship is immune";
  EXPECT_EQ(playerHp()->hp, playerHp()->maxHp);
  ASSERT_TRUE(RunUntil([&] { return !dash->isDashing; }, 120));
  Run(2);
  EXPECT_TRUE(playerHp()->TakeDamage(1)) << "the dash is over";
  EXPECT_EQ(playerHp()->hp, playerHp()->maxHp - 1);
}

TEST_F(FightScenarioTest, AShapeChangeKeepsTheShipImmuneHalfASecondPastItsTime) {
  // Time 1: immune until 1.5 s after the move starts.
  Phase(0, R"([{"Tick": 0.5, "Type": "ChangeShape", "Size": 8, "Rotation": 0, "NumVertex": 6, "Time": 1}])");
  Start(3, false);
  UntilStarted();
  ASSERT_TRUE(RunUntil([&] { return !movement()->canMove; }, 120)) << "the shape change pauses the ship";
  const float start = world->time().time - world->time().deltaTime;  // the frame the move woke in
  RunUntilTime(start, 1.4f);
  EXPECT_FALSE(playerHp()->TakeDamage(1)) << "still immune at Time + 0.4 s";
  RunUntilTime(start, 1.6f);
  EXPECT_TRUE(playerHp()->TakeDamage(1)) << "hurt at Time + 0.6 s";
  EXPECT_EQ(playerHp()->hp, playerHp()->maxHp - 1);
}

TEST_F(FightScenarioTest, AHitSlowsTheShipByItsModulesAuthoredShare) {
  std::string error;
  auto records = MovementRecords::Load(Paths::Asset("player/movement.json"), &error);
  ASSERT_TRUE(records) << error;
  const float share = records->classic.hitSpeedLoss;
  ASSERT_GT(share, 0.0f);
  Start(3, false);
  UntilStarted();
  RunUntil([&] { return movement()->speedUpNormalized >= 1.0f; }, 60 * 10);
  ASSERT_EQ(movement()->speedUpNormalized, 1.0f) << "at full speed before the hit";
  const float fast = movement()->currentSpeed;
  ASSERT_TRUE(playerHp()->TakeDamage(1));
  EXPECT_FLOAT_EQ(movement()->speedUpNormalized, 1.0f - share);
  Run(2);
  EXPECT_LT(movement()->currentSpeed, fast) << "the ship runs slower after the hit";
}

}  // namespace
}  // namespace rr::test
