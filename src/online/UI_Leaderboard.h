// UI_Leaderboard: the leaderboard screen's controller. It owns the loading indicator while the
// client fills the two lists (the top rows and the rows around the player), the 12-second
// limit on that wait, and the one network-error dialog of a loading, whose button leads back to
// the map screen. It never waits on the network itself: the client's answers arrive in later
// frames.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class LevelNode;
class ModalWindowPanel;
struct Template;

class UI_Leaderboard : public Component {
 public:
  static constexpr float MAX_LOAD_SECONDS = 12;
  static constexpr const char* ERROR_KEY = "Leaderboard Network Error";

  // Authored.
  Ref<GameObject> LeaderboardLoader;  // the loading indicator
  Ref<ModalWindowPanel> modalWindowPanel;

  /// Starts filling the two lists for `levelNode`'s level.
  void FillLeaderboardFromClient(LevelNode* levelNode, int usersAroundPlayer, GameObject* topContainer,
                                 GameObject* aroundContainer, const Template& rowTemplate);
  void RemoveLoading();
  void FailureOccured();

  bool isLoading() const { return _isLoading; }
  bool errorShown() const { return _errorShown; }

  void OnUpdate() override;

 private:
  void ShowError();

  bool _isLoading = false;
  bool _errorShown = false;
  float _maxLoadTime = MAX_LOAD_SECONDS;
  float _currentLoadTime = 0;
};

}  // namespace rr
