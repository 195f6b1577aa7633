#include "fight/GameManager.h"

#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/DataManager.h"

namespace rr {

void GameManager::OnCreate() {
  if (!ClaimInstance()) return;
  RegisterAs<GameStateSource>();
  RegisterAs<FightStateSource>();
  gameState = GameState::Active;
  FindSiblings();
  LoadOrder();
}

void GameManager::OnStart() {}
void GameManager::OnUpdate() {}
void GameManager::OnDestroy() {}

void GameManager::FindSiblings() {}
void GameManager::LoadOrder() {}
void GameManager::SetGameStateOver(bool /*playerWon*/) {}
void GameManager::PauseGame() { gameState = GameState::Paused; }
void GameManager::ResumeGame() { gameState = GameState::Active; }
void GameManager::RestartGame() {}
void GameManager::GoToMissionSelect() {}
void GameManager::ReviveGame() {}
void GameManager::ResetScene() {}
void GameManager::RefreshRent() {}
void GameManager::SetNextPhaseFromBoss() {
  if (TickManager* t = tickManager()) t->GotoNextPhase();
}
float GameManager::LastBossTimeSpent() const {
  const TickManager* t = tickManager();
  return t ? t->TotalTime() : 0.0f;
}
int32_t GameManager::HpLeft() const { return 0; }
void GameManager::SendTelemetry(bool restarted) { _lastTelemetry.restarted = restarted; }
void GameManager::TriggerFullScreen() {}
void GameManager::InitiateTutorial() {}

DataManager* GameManager::dataManager() const {
  return _dataManager ? _dataManager->GetComponent<DataManager>() : nullptr;
}
TickManager* GameManager::tickManager() const {
  return _tickManager ? _tickManager->GetComponent<TickManager>() : nullptr;
}
LevelLoader* GameManager::levelLoader() const {
  return _levelLoader ? _levelLoader->GetComponent<LevelLoader>() : nullptr;
}
PlayerData* GameManager::Data() const {
  DataManager* dm = dataManager();
  return dm ? dm->playerData() : nullptr;
}

Routine GameManager::StartRoutineBody() { co_return; }
Routine GameManager::WonSequence() { co_return; }
Routine GameManager::LostSequence() { co_return; }
void GameManager::OpenRentalExpiredDialog() {}
void GameManager::RestartAfterDialog(bool, bool) {}

}  // namespace rr
