#include "online/LeaderboardManager.h"

#include "online/LeaderboardEmpty.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/LevelNode.h"

namespace rr {

void LeaderboardManager::AddTo(World& world) {
  if (world.Find<LeaderboardManager>()) return;
  world.CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>();
}

void LeaderboardManager::OnCreate() {
  if (!ClaimInstance()) return;
  world().KeepAcrossScenes(&gameObject());
  _leaderboardEngine = std::make_unique<LeaderboardEmpty>();
}

void LeaderboardManager::OnUpdate() { loggedIn = _leaderboardEngine && _leaderboardEngine->LoggedIn(); }

void LeaderboardManager::LoadLeaderboard(int levelId, LevelNode* levelNode) {
  ++_loadRequests;
  if (_leaderboardEngine) StartRoutine(_leaderboardEngine->LoadLeaderboard(levelId, levelNode));
}

void LeaderboardManager::SendScore(int levelId, int time) {
  if (_leaderboardEngine) StartRoutine(_leaderboardEngine->SendScore(levelId, time));
}

void LeaderboardManager::CreateOrFetchUserButton() {
  const std::string name = touchPlatform ? usernameInputFieldMobile : usernameInputField;
  if (_leaderboardEngine) StartRoutine(_leaderboardEngine->CreateOrFetchUser(name));
  username = name;
}

}  // namespace rr
