// LeaderboardManager: the run's one leaderboard front-end manager (kept across scenes). It owns
// the pluggable front-end (a LeaderboardEmpty from its creation), the player's name typed for
// it and whether the front-end says it is logged in. Level nodes ask it for their leaderboard;
// with the empty front-end that request never produces rows.
#pragma once

#include <memory>
#include <string>

#include "online/LeaderboardBase.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class LevelNode;
class World;

class LeaderboardManager : public SingleInstance<LeaderboardManager> {
 public:
  std::string username;
  std::string usernameInputField;        // the desktop name field's text
  std::string usernameInputFieldMobile;  // the touch platforms' name field's text
  bool touchPlatform = false;
  bool loggedIn = false;

  /// Starts the front-end's fetch of `levelId`'s rows for `levelNode`.
  void LoadLeaderboard(int levelId, LevelNode* levelNode);
  /// Starts the front-end's submission of `time` (milliseconds) on `levelId`.
  void SendScore(int levelId, int time);
  /// The name field's control: signs in (or up) with the typed name.
  void CreateOrFetchUserButton();

  /// Replaces the front-end (tests, other builds).
  void SetEngine(std::unique_ptr<LeaderboardBase<int>> engine) { _leaderboardEngine = std::move(engine); }
  LeaderboardBase<int>* engine() const { return _leaderboardEngine.get(); }
  /// Fetches asked for since the manager was made.
  int loadRequests() const { return _loadRequests; }

  /// Makes the kept-alive manager of this World, unless one exists.
  static void AddTo(World& world);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  std::unique_ptr<LeaderboardBase<int>> _leaderboardEngine;
  std::string _uuid;
  int _loadRequests = 0;
};

}  // namespace rr
