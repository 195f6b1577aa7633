// The fight flow through whole fights built from level folders written by the tests: one end
// per fight, the level time and the score record, the won and lost sequences on their clocks,
// revive, restart by the R key, the rental dialogs, pause warnings and the script clock's
// control moves.
#include <gtest/gtest.h>

#include "fight/FightSceneKit.h"
#include "fight/StartShootingTime.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

// Its only move is due at tick 0, so the queue is empty from the start and a test can run the
// clock as long as it likes without an attack getting in the way.
constexpr const char* kQuietPhase = R"([{"Tick": 0, "Type": "MoveBoss", "X": 0, "Y": 0}])";

class FightFlowTest : public FightTest {
 protected:
  // Both phases are written before any Start, because the level folder is read when the fight is
  // built. Tests that need special moves overwrite phase 0 first.
  void SetUp() override {
    FightTest::SetUp();
    Phase(0, kQuietPhase);
    Phase(1, kQuietPhase);
  }
  // The search includes inactive objects, so the panel is found even while it is hidden; whether
  // it is on screen is left to DialogShows.
  ModalWindowPanel* dialog() const { return world->FindObjectOfType<ModalWindowPanel>(true); }
  // Compares the message's key rather than its shown text, so the result does not depend on the
  // language. A scene without a panel counts as not showing.
  bool DialogShows(const char* messageKey) const {
    ModalWindowPanel* d = dialog();
    return d && d->gameObject().activeSelf() && d->message().entry().key == messageKey;
  }
};

TEST_F(FightFlowTest, AWonFightEndsOnceWithItsTimeAndScore) {
  Start(3);
  UntilStarted();
  auto* board = world->CreateObject("Leaderboard")->AddComponent<TestLeaderboard>();
  int finished = 0;
  gm()->onGameFinished.AddListener([&] { ++finished; });
  // Setting the clock by hand gives the log line, the score and the stored time one exact value to
  // agree on, however long the start took.
  ticks()->SetTotalTime(83.4567f);

  LogCapture log;
  // No frame runs between the three calls, so only the manager's own state can reject the second
  // and third. If the second got through, the win would turn into a loss; if the third did, the
  // time and score would be recorded twice.
  gm()->SetGameStateOver(true);
  gm()->SetGameStateOver(false);  // the player dies in the same frame: the fight is already over
  gm()->SetGameStateOver(true);

  EXPECT_EQ(gm()->gameState, GameState::Inactive);
  EXPECT_TRUE(gm()->playerWon());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Time: 83.4567"));
  int timeLines = 0;
  for (const LogLine& l : log.lines()) timeLines += l.text.rfind("Time: ", 0) == 0;
  EXPECT_EQ(timeLines, 1);
  ASSERT_EQ(board->sent.size(), 1u);
  // The score is in whole milliseconds with the fraction cut off: 83.4567 s gives 83456, not
  // 83457.
  EXPECT_EQ(board->sent[0].inGameTime, 83456);
  EXPECT_EQ(board->sent[0].partitionKey, 3);
  EXPECT_EQ(board->sent[0].userId, 77);
  EXPECT_EQ(board->sent[0].userName, "tester");
  EXPECT_FLOAT_EQ(data()->GetLevelTime(3), 83.4567f);
  EXPECT_EQ(gm()->onGameFinished.listenerCount(), 0u) << "the won sequence clears the notification";

  // The won sequence runs on scaled time and ends on the win screen at 1.75 s.
  const double end = world->time().time;
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_NEAR(world->time().time - end, 1.75, 0.05);
  EXPECT_EQ(overlays->shown, std::vector<std::string>{"win"});
  EXPECT_FLOAT_EQ(ticks()->TotalTime(), 83.4567f) << "the fight clock stands still once the fight is decided";
}

TEST_F(FightFlowTest, ALostFightStoresZeroAndKeepsTheBestTime) {
  // The best time has to be in the save before Start, so that the fight begins with a record it
  // could spoil.
  Save([](PlayerData& d) { d.SetLevelTime(3, 50.0f); });
  Start(3);
  UntilStarted();
  auto* board = world->CreateObject("Leaderboard")->AddComponent<TestLeaderboard>();
  gm()->SetGameStateOver(false);
  gm()->SetGameStateOver(true);  // the boss dies in the same frame: too late
  EXPECT_FALSE(gm()->playerWon());
  // A lost fight has a level time of 0. Stored as a result, that would beat any real time, so the
  // 50 s already saved must survive.
  EXPECT_EQ(gm()->levelTime(), 0.0f);
  EXPECT_TRUE(board->sent.empty());
  EXPECT_FLOAT_EQ(data()->GetLevelTime(3), 50.0f);
}

TEST_F(FightFlowTest, TheLostSequenceFreezesTheGameAndReachesTheReviveScreenOnRealTime) {
  Start(3);
  UntilStarted();
  Run(30);
  // All three clocks are read just before the loss, because each behaves differently afterwards:
  // the fight clock and scaled time stand still while unscaled time goes on.
  const float clock = ticks()->TotalTime();
  const double scaled = world->time().time;
  const double real = world->time().unscaledTime;
  gm()->SetGameStateOver(false);

  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_NEAR(world->time().time, scaled, 0.02) << "scaled time is frozen";
  EXPECT_NEAR(world->time().unscaledTime - real, 2.5, 0.05);
  EXPECT_EQ(overlays->shown, std::vector<std::string>{"revive"});
  EXPECT_EQ(ticks()->TotalTime(), clock);
  GameObject* end = gm()->boss()->FindChild("EndOfGameSprite");
  // The sprite under the boss is grown to a scale of 40 by the time the lost sequence ends; the
  // revive brings it back to 0, which is checked below.
  EXPECT_NEAR(end->transform().localScale().x, 40.0f, 0.01f);

  // The revive video was watched: the clocks run again and the fight goes on.
  gm()->ReviveGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return gm()->gameState == GameState::Active; }));
  // The start mark was taken before the loss, so the sum holds both parts: 2.5 s of lost sequence
  // and 0.75 s of revive.
  EXPECT_NEAR(world->time().unscaledTime - real, 2.5 + 0.75, 0.1);
  EXPECT_NEAR(end->transform().localScale().x, 0.0f, 0.01f);
  Run(60);
  // 60 frames are one second, and the fight clock continues from its value at the loss, so neither
  // sequence has added to it.
  EXPECT_NEAR(ticks()->TotalTime(), clock + 1.0f, 0.05f);
}

TEST_F(FightFlowTest, TheRKeyRestartsTheFightAndCountsOneDeath) {
  // The script is set before Start so that the scene is built with this input in place of real
  // keys.
  script = std::make_unique<ScriptedInput>();
  std::string error;
  ASSERT_TRUE(script->Parse("4 tap key R\n", "test", error)) << error;
  Start(3);
  UntilStarted();
  // Read once the fight is running, since entering a level already counts an attempt; the restart
  // must then add exactly one.
  const int32_t attempts = data()->GetLevelDeaths(3);
  // A restart builds the scene anew, so the second build is the sign that the key worked.
  // Everything read after it comes from the new scene through the accessors, not from pointers
  // kept from the old one.
  ASSERT_TRUE(RunUntil([&] { return builds == 2; }, 400));
  Run(2);
  ASSERT_NE(data(), nullptr);
  EXPECT_EQ(data()->GetLevelDeaths(3), attempts + 1);
  EXPECT_FALSE(data()->GetFirstTime()) << "a restart is not a first entry";
  EXPECT_EQ(gm()->gameState, GameState::Active);
}

TEST_F(FightFlowTest, TheLastRentedFightOpensTheRentalDialogInsteadOfRestarting) {
  // With one rented fight left, the restart uses it up. The count falls to 0 and the dialog comes
  // up before any reset takes place.
  Save([](PlayerData& d) { d.RentAttack(PlayerAttackType::Reload, 1); });
  Start(3);
  UntilStarted();
  gm()->RestartGame();
  EXPECT_EQ(data()->GetRentalCount(), 0);
  EXPECT_EQ(gm()->resetCount(), 0);
  ASSERT_TRUE(DialogShows("Rental Expired Dialog Message Choice"));
  EXPECT_EQ(dialog()->title().entry().key, "Rental Expired Dialog Title");
  EXPECT_EQ(dialog()->confirmLabel().entry().key, "Rental Confirm");
  EXPECT_EQ(dialog()->declineLabel().entry().key, "Rental Decline");

  // Confirm: a fresh rental and the fight again.
  dialog()->Confirm();
  // Confirming fills the rental back to its maximum and then resets once, so the restart that the
  // dialog held back now happens.
  EXPECT_EQ(data()->GetRentalCount(), GameManager::MAX_RENT_COUNT);
  EXPECT_EQ(gm()->resetCount(), 1);
  EXPECT_FALSE(data()->GetFirstTime());
}

TEST_F(FightFlowTest, DecliningTheRentalResetsTheLoadout) {
  Save([](PlayerData& d) { d.RentAttack(PlayerAttackType::Reload, 1); });
  Start(3);
  UntilStarted();
  gm()->RestartGame();
  ASSERT_TRUE(DialogShows("Rental Expired Dialog Message Choice"));
  // Declining does not restart at once. It opens a second message, and only confirming that one
  // ends the rental, puts the attack back to Classic and resets the fight.
  dialog()->Decline();
  ASSERT_TRUE(DialogShows("Rental Loadout Reset Message"));
  EXPECT_EQ(gm()->resetCount(), 0);
  dialog()->Confirm();
  EXPECT_FALSE(data()->IsRenting());
  EXPECT_EQ(data()->GetAttackType(), PlayerAttackType::Classic);
  EXPECT_EQ(gm()->resetCount(), 1);
}

TEST_F(FightFlowTest, TheTutorialsRestartTouchesNoRental) {
  // The game type from fight.json makes the difference: with the same single rental as in the
  // tests above, the restart leaves the count at 1 and resets without asking, yet still counts a
  // death.
  Write("fight.json", R"({"gameType": "Tutorial"})");
  Save([](PlayerData& d) { d.RentAttack(PlayerAttackType::Reload, 1); });
  Start(0);
  UntilStarted();
  const int32_t attempts = data()->GetLevelDeaths(0);
  gm()->RestartGame();
  EXPECT_EQ(data()->GetRentalCount(), 1);
  EXPECT_FALSE(DialogShows("Rental Expired Dialog Message Choice"));
  EXPECT_EQ(gm()->resetCount(), 1);
  EXPECT_EQ(data()->GetLevelDeaths(0), attempts + 1);
}

TEST_F(FightFlowTest, GoingToTheMapUsesARentedFightAndCountsADeath) {
  Save([](PlayerData& d) { d.RentAttack(PlayerAttackType::Reload, 3); });
  Start(3);
  UntilStarted();
  LogCapture log;
  Scenes::Register(GameManager::MISSION_SELECT_SCENE, [](World&) {});
  gm()->GoToMissionSelect();
  Scenes::Unregister(GameManager::MISSION_SELECT_SCENE);
  EXPECT_EQ(data()->GetRentalCount(), 2);
  EXPECT_EQ(data()->GetLevelDeaths(3), 2) << "the first attempt counts as 1";
}

TEST_F(FightFlowTest, PauseHoldsTheStateAndResumeWarnsOfMissingSound) {
  Start(3);
  UntilStarted();
  gm()->PauseGame();
  EXPECT_EQ(gm()->gameState, GameState::Paused);
  EXPECT_EQ(CurrentGameState(*world), GameState::Paused);
  LogCapture log;
  gm()->ResumeGame();
  EXPECT_EQ(gm()->gameState, GameState::Active);
  // The effects service is there from the start (the data manager plays the effects at the
  // saved volume); the music player is made by the music alone.
  EXPECT_FALSE(log.Has(LogLevel::Warning, "AudioManager.instance is null"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "MusicPlayer.instance is null"));
}

TEST_F(FightFlowTest, AFirstEntryFliesInBeforeTheClockRunsAndARestartStartsAtOnce) {
  Start(3, true);
  // The manager does not exist until the scene is built, so the test waits for it before reading
  // any clock.
  ASSERT_TRUE(RunUntil([&] { return gm() != nullptr; }));
  Run(60);
  EXPECT_EQ(ticks()->TotalTime(), 0.0f) << "the clock waits for the intro flight";
  UntilStarted();
  EXPECT_NEAR(world->time().time, 2.5, 0.1);

  // A restart clears the flag: the ship is put on the outline and the clock runs at once.
  gm()->RestartGame();
  ASSERT_TRUE(RunUntil([&] { return builds == 2; }, 60)) << "the scene switcher fades out first";
  // Four frames are far fewer than the 2.5 s flight would take, so a started fight here proves
  // that the flight was skipped.
  Run(4);
  EXPECT_TRUE(gm()->started());
  EXPECT_GT(ticks()->TotalTime(), 0.0f);
}

TEST_F(FightFlowTest, TelemetryRecordTakesTheFightsNumbers) {
  Start(3);
  UntilStarted();
  ticks()->SetTotalTime(12.3456f);
  gm()->SendTelemetry(true);
  const LevelTelemetry& r = gm()->lastTelemetry();
  EXPECT_EQ(r.levelID, 3);
  EXPECT_EQ(r.roundNumber, 1);
  // Cut to whole milliseconds like the score: 12.3456 s becomes 12345.
  EXPECT_EQ(r.roundTimeLength, 12345);
  EXPECT_TRUE(r.restarted);
}

// ---- the script clock's control moves ----------------------------------------------------

TEST_F(FightFlowTest, TimeStopperHoldsTheClockSoALaterStartShootingTimeNeverFires) {
  Phase(0, R"([{"Tick": 1, "Type": "TimeStopper"}, {"Tick": 2, "Type": "StartShootingTime"}])");
  Start(3, false);
  // Five seconds would carry a running clock well past tick 2; held at 1, it never reaches the
  // second move, which stays in the queue.
  Run(5 * 60);
  EXPECT_NEAR(ticks()->Tick(), 1.0f, 0.05f);
  EXPECT_EQ(ticks()->movesLeft(), 1u) << "StartShootingTime is still waiting";
}

TEST_F(FightFlowTest, AStoppedClockRunsAgainOnStartShootingTimeOrARevive) {
  Phase(0, R"([{"Tick": 1, "Type": "TimeStopper"}, {"Tick": 1, "Type": "StartShootingTime"}])");
  // Equal ticks come out in reverse file order: the clock is let run first, then stopped.
  Start(3, false);
  Run(3 * 60);
  EXPECT_NEAR(ticks()->Tick(), 1.0f, 0.05f);
  // A start-shooting power-up does what the move does: the clock runs, the move goes.
  GameObject* shot = world->CreateObject("StartShootingTime");
  shot->AddComponent<StartShootingTime>();
  // 31 frames are about half a second, which moves the clock from 1.0 to 1.5.
  Run(31);
  EXPECT_NEAR(ticks()->Tick(), 1.5f, 0.05f);
  EXPECT_EQ(world->FindObject("StartShootingTime"), nullptr);
  // The clock is stopped again by hand, so that only the revive can be what sets it going below.
  ticks()->StopTimeTick();
  // A revive lets it run again too.
  gm()->SetGameStateOver(false);
  ASSERT_TRUE(RunUntil([&] { return gm()->sequenceEnded(); }));
  gm()->ReviveGame();
  ASSERT_TRUE(RunUntil([&] { return gm()->gameState == GameState::Active; }));
  // Read once the fight is active again, so the second that follows is measured without the lost
  // and revive sequences.
  const float stopped = ticks()->Tick();
  Run(60);
  EXPECT_NEAR(ticks()->Tick(), stopped + 1.0f, 0.05f);
}

}  // namespace
}  // namespace rr::test
