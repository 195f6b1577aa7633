#include "online/UI_Leaderboard.h"

#include "online/LeaderboardClient.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "progress/LevelNode.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UI_LevelSelectManager.h"

namespace rr {

void UI_Leaderboard::FillLeaderboardFromClient(LevelNode* levelNode, int usersAroundPlayer, GameObject* topContainer,
                                               GameObject* aroundContainer, const Template& rowTemplate) {
  if (LeaderboardLoader) LeaderboardLoader->SetActive(true);
  _isLoading = true;
  _errorShown = false;
  _currentLoadTime = 0;
  LeaderboardClient* client = Find<LeaderboardClient>();
  if (!client || !levelNode) return;  // the limit shows the error
  Ref<UI_Leaderboard> self = this;
  client->GenericFillLeaderboard(
      levelNode->levelId, usersAroundPlayer, topContainer, aroundContainer, rowTemplate,
      [self] {
        if (self) self->RemoveLoading();
      },
      [self] {
        if (self) self->FailureOccured();
      });
}

void UI_Leaderboard::RemoveLoading() {
  if (LeaderboardLoader) LeaderboardLoader->SetActive(false);
  _isLoading = false;
}

void UI_Leaderboard::FailureOccured() {
  if (_errorShown) return;  // one dialog per loading
  ShowError();
}

void UI_Leaderboard::ShowError() {
  _errorShown = true;
  if (!modalWindowPanel) return;
  Ref<UI_Leaderboard> self = this;
  modalWindowPanel->ShowAsDialog({}, {ModalWindowPanel::TEXT_TABLE, ERROR_KEY}, {ModalWindowPanel::TEXT_TABLE, "Ok"}, {},
                                 {}, [self] {
                                   if (!self) return;
                                   self->_isLoading = false;
                                   self->_errorShown = false;
                                   if (self->LeaderboardLoader) self->LeaderboardLoader->SetActive(false);
                                   if (auto* screens = self->Find<UI_LevelSelectManager>()) {
                                     screens->CloseHighscore(0.2f);
                                     screens->MapOpen();
                                   }
                                 },
                                 {}, {});
}

void UI_Leaderboard::OnUpdate() {
  if (!_isLoading) return;
  _currentLoadTime += Time::deltaTime();
  if (_currentLoadTime >= _maxLoadTime && !_errorShown) ShowError();
}

}  // namespace rr
