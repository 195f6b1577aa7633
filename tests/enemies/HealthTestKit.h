// Test helpers for the health and the attacks: a fight-flow stand-in (game state, the end of
// the fight and phase changes, counted) and a HUD root whose boss bar and player bar record
// the values the UI bus hands them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemies/FightCalls.h"
#include "fight/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui/HudPieces.h"
#include "ui/UIController.h"

namespace rr::test {

/// The fight flow as the health sees it: ending the fight makes the state Inactive at once.
struct FlowStandIn : Component, GameStateSource, FightOutcome {
  GameState state = GameState::Active;
  std::vector<bool> ends;  // playerWon of every SetGameStateOver
  int phases = 0;
  void OnCreate() override {
    RegisterAs<GameStateSource>();
    RegisterAs<FightOutcome>();
  }
  GameState GetGameState() const override { return state; }
  void SetGameStateOver(bool playerWon) override {
    ends.push_back(playerWon);
    state = GameState::Inactive;
  }
  void SetNextPhaseFromBoss() override { ++phases; }
};

struct BossBarRecorder : Component, BossHpPiece {
  std::vector<float> fractions;
  float maxHp = 0;
  void UpdateBossDisplayHP(float f) override { fractions.push_back(f); }
  void BurstHP() override {}
  void Show() override {}
  void Hide() override {}
  void ShowInstant() override {}
  void HideInstant() override {}
  void SetMaxHp(float hp) override { maxHp = hp; }
};

struct PlayerBarRecorder : Component, PlayerHpPiece {
  std::vector<int> values;
  void Show() override {}
  void Hide() override {}
  void HideFast() override {}
  void Disable() override {}
  void UpdateDisplayedHp(int hp) override { values.push_back(hp); }
  int teases = 0, teaseStops = 0;  // healing-zone teases of the bar
  void TeaseHpRegen() override { ++teases; }
  void TeaseHpRegenStop() override { ++teaseStops; }
  void Dash(bool) override {}
};

/// The flow stand-in and a HUD root with both recording bars.
struct HealthScene {
  FlowStandIn* flow = nullptr;
  BossBarRecorder* bossBar = nullptr;
  PlayerBarRecorder* playerBar = nullptr;

  explicit HealthScene(World& w) {
    flow = w.CreateObject("GameManager")->AddComponent<FlowStandIn>();
    GameObject* hud = w.CreateObject("HUD");
    GameObject* bossUI = w.CreateObject("Boss UI", hud);
    GameObject* playerUI = w.CreateObject("Player UI", hud);
    bossBar = bossUI->AddComponent<BossBarRecorder>();
    playerBar = playerUI->AddComponent<PlayerBarRecorder>();
    hud->SetActive(false);
    auto* ui = hud->AddComponent<UIController>();
    ui->bossUI = bossUI;
    ui->playerUI = playerUI;
    hud->SetActive(true);
  }
};

inline WorldOptions FixedFrames(float dt) {
  WorldOptions o;
  o.fixedFrameTime = dt;
  return o;
}

}  // namespace rr::test
