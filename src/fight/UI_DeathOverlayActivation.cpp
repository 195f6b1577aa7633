#include "fight/UI_DeathOverlayActivation.h"

#include "enemies/BossHP.h"
#include "fight/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerHP.h"
#include "progress/DataManager.h"
#include "progress/RentalTrackerOverlay.h"

namespace rr {

namespace {
void Show(GameObject* g, bool on = true) {
  if (g) g->SetActive(on);
}
GameObject* ParentOf(GameObject* g) { return g ? g->parent() : nullptr; }
}  // namespace

namespace {
bool AnyKeyDown() {
  // Key::Count is the exclusive end of the scan, so the key values must run from 0 without gaps.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k))) return true;
  return false;
}
}  // namespace

void UI_DeathOverlayActivation::OnUpdate() {
  // The tween is checked first, so the keys are scanned only while an end roll runs.
  if (Tweens::IsTweening(END_ROLL_ID) && AnyKeyDown()) Tweens::Kill(END_ROLL_ID, /*complete=*/true);
}

Routine UI_DeathOverlayActivation::Activate(bool /*tutorial*/) {
  Show(rentalTrackerLoss.get(), false);
  Show(bg.get());
  Show(ParentOf(vicotryText.get()));
  if (pauseBtn) Own(Tweens::ScaleTo(pauseBtn.get(), 0.0f, PAUSE_SHRINK).SetRealtime());
  co_await WaitRealtime(STEP_WAIT);

  Show(ParentOf(fightProgress.get()));
  if (bossPercentage) {
    GameObject* boss = world().FindWithTag("Boss");
    BossHP* hp = boss ? boss->GetComponent<BossHP>() : nullptr;
    bossPercentage->SetText(hp ? hp->GetProgress() : "0%");
  }
  co_await WaitRealtime(STEP_WAIT);

  Show(ParentOf(attemptCount ? &attemptCount->gameObject() : nullptr));
  if (attemptCount) {
    GameManager* gm = Find<GameManager>();
    DataManager* dm = Find<DataManager>();
    attemptCount->SetText(std::to_string(dm ? dm->GetLevelDeaths(gm ? gm->LevelId() : 0) : 0));
  }
  co_await WaitRealtime(STEP_WAIT);

  Show(restartButton.get());
  Show(ParentOf(restartButton.get()));
  Show(exitButton.get(), GameManager::MapExists());  // no way to a map that is not there
  if (exitButton && exitButton->children().size() >= 2) {
    GameObject* ship = world().FindWithTag("Player");
    PlayerHP* hp = ship ? ship->GetComponent<PlayerHP>() : nullptr;
    const bool revived = hp && hp->HasRevived();
    exitButton->children()[1]->SetActive(!revived);
    if (revived)
      if (auto* rt = exitButton->children()[0]->GetComponent<RectTransform>()) rt->anchorMin = {0, 0};
  }
  Show(shareBtn.get());
  co_await WaitRealtime(LAST_WAIT);
  if (DataManager* dm = Find<DataManager>(); dm && dm->IsRenting()) {
    Show(rentalTrackerLoss.get());
    if (auto* line = rentalTrackerLoss ? rentalTrackerLoss->GetComponent<RentalTrackerOverlay>() : nullptr) {
      GameManager* gm = Find<GameManager>();
      line->ShowFightsLeft(gm ? gm->LevelId() : 0);
    }
  }
}

void UI_DeathOverlayActivation::Deactivate() {
  for (GameObject* g : {bg.get(), ParentOf(vicotryText.get()), ParentOf(fightProgress.get()),
                        ParentOf(bossPercentage ? &bossPercentage->gameObject() : nullptr),
                        ParentOf(attemptCount ? &attemptCount->gameObject() : nullptr), ParentOf(restartButton.get()),
                        exitButton.get(), shareBtn.get(), rentalTrackerLoss.get()})
    Show(g, false);
  // The pause button was scaled to zero, not switched off, so its scale brings it back.
  if (pauseBtn) pauseBtn->transform().SetLocalScale({1, 1, 1});
}

}  // namespace rr
