// Test helpers for whole fights: a level folder written by the test (phase files, the boss
// shape, the fight settings), a fresh data folder, the fight scene built from the folder in the
// test's own World, and stand-ins for the HUD pieces that record the events they were given.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FightScene.h"
#include "fight/GameManager.h"
#include "fight/MoveRegistry.h"
#include "fight/TickManager.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"
#include "ui/HudPieces.h"
#include "ui/UIController.h"

namespace rr::test {

/// The overlays of the result screens: what the fight asked them to show.
struct TestOverlays : Component, WinOverlayPiece, ReviveScreenPiece, LoseOverlayPiece {
  std::vector<std::string> shown;
  void OnCreate() override {
    RegisterAs<WinOverlayPiece>();
    RegisterAs<ReviveScreenPiece>();
    RegisterAs<LoseOverlayPiece>();
  }
  void TriggerWinOverlay(bool tutorial) override { shown.push_back(tutorial ? "win tutorial" : "win"); }
  void TriggerReviveScreen() override { shown.push_back("revive"); }
  void Deactivate() override { shown.push_back("deactivate"); }
  Routine Activate(bool tutorial) override {
    shown.push_back(tutorial ? "lose tutorial" : "lose");
    co_return;
  }
};

/// A leaderboard that keeps what it was sent, under a design-time identity.
struct TestLeaderboard : Component, ScoreSink {
  std::vector<ScoreRecord> sent;
  void OnCreate() override { RegisterAs<ScoreSink>(); }
  bool UseMockUser() const override { return true; }
  int32_t MockUserId() const override { return 77; }
  std::string MockUserName() const override { return "tester"; }
  void SendScoreToServer(const ScoreRecord& r) override { sent.push_back(r); }
};

class FightTest : public ::testing::Test {
 protected:
  static constexpr const char* SCENE = "m_Level_Test";

  void SetUp() override {
    MoveRegistry::Clear();
    RegisterGameMoves();
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = std::filesystem::temp_directory_path() / ("rimrider_fightflow_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "level");
    std::filesystem::create_directories(root / "data");
    _previousData = Paths::PersistentDataDir();
    Paths::SetPersistentDataDir((root / "data").string());
    Write("boss_shape.json", R"({"size": 5, "rotation": 45, "numVertex": 4})");
    // A boss that outlives every test that does not end the fight itself.
    Write("fight.json", R"({"gameType": "Campaign", "bossHp": 1000000, "phaseHpValues": [60]})");
  }
  void TearDown() override {
    world.reset();
    Paths::SetPersistentDataDir(_previousData);
    std::filesystem::remove_all(root);
    MoveRegistry::Clear();
  }

  /// Writes a file of the level folder.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / "level" / name) << text; }
  /// Writes phase n with these moves (a JSON array text).
  void Phase(int n, const std::string& moves) { Write("phase" + std::to_string(n) + ".json", "{\"Moves\": " + moves + "}"); }
  /// Changes the saved data before the fight starts (written to the data folder).
  void Save(const std::function<void(PlayerData&)>& change) {
    World w;
    auto* dm = w.CreateObject("DataManager")->AddComponent<DataManager>();
    change(*dm->playerData());
    w.Destroy(&dm->gameObject());
    w.Frame();
  }

  /// Builds the fight of the folder as level `levelId`, entered from the map or as a restart.
  void Start(int32_t levelId = 3, bool fromMap = true, bool god = false) {
    world.reset();  // one World at a time
    // A restart of a level entered earlier: the save knows the level.
    if (!fromMap) Save([levelId](PlayerData& d) { d.SetLastLevelAttemptedIndex(levelId); });
    world = std::make_unique<World>();
    if (script) world->SetInputSource(script.get());
    app::FightSceneSetup setup{(root / "level").string(), levelId, god};
    Scenes::Register(SCENE, [setup, fromMap, this](World& w) {
      app::BuildFightScene(w, setup, fromMap && builds == 0);
      ++builds;
    });
    world->LoadSceneNow(SCENE);
    // The test's overlays stand in for the scene's result screens.
    overlays = world->CreateObject("Overlays")->AddComponent<TestOverlays>();
    if (auto* ui = world->Find<UIController>()) {
      ui->_winOverlay = {overlays, overlays};
      ui->_reviveOverlay = {overlays, overlays};
      ui->_loseOverlay = {overlays, overlays};
    }
  }
  /// Runs frames until `done` holds (true) or `limit` frames have run (false).
  bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Frame();
    }
    return done();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Frame();
  }
  /// Runs until the start routine has run to its end.
  void UntilStarted() { ASSERT_TRUE(RunUntil([&] { return gm() && gm()->started(); })); }

  GameManager* gm() const { return world->Find<GameManager>(); }
  TickManager* ticks() const { return world->FindObjectOfType<TickManager>(); }
  DataManager* data() const { return world->Find<DataManager>(); }

  std::filesystem::path root;
  std::unique_ptr<World> world;
  std::unique_ptr<ScriptedInput> script;
  TestOverlays* overlays = nullptr;
  int builds = 0;

 private:
  std::string _previousData;
};

}  // namespace rr::test
