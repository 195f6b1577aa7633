/*
 * Runs the revive offer as one routine, held in _run, that shows the pieces and then counts _timer
 * down. The countdown's end and Skip both pass through LoseInstead, which raises the loss event
 * and then calls Deactivate. _timer also tells Deactivate whether the countdown has run out.
 */
#include "fight/UI_ReviveScreen.h"

#include <algorithm>

#include "enemies/BossHP.h"
#include "fight/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"

namespace rr {

void UI_ReviveScreen::OnCreate() {
  if (reviveBtn)
    reviveBtn->onClick.AddListener([this] {
      if (auto* ui = Find<UIController>()) ui->ShowReviveAdPopUp();
    });
}

void UI_ReviveScreen::TriggerReviveScreen() {
  // An earlier run is stopped first; otherwise two routines would count down the same _timer.
  StopRoutine(_run);
  _run = StartRoutine(Activate());
}

Routine UI_ReviveScreen::Activate() {
  // Filled before the four waits of 0.2 s, so timer() reads the full time for the 0.8 s until the
  // countdown starts.
  _timer = timeToRevive;
  if (pauseBtn) Own(Tweens::ScaleTo(pauseBtn.get(), 0.0f, PAUSE_SHRINK).SetRealtime());
  if (bg) bg->SetActive(true);
  co_await WaitRealtime(STEP_WAIT);
  if (fightProgress) fightProgress->SetActive(true);
  co_await WaitRealtime(STEP_WAIT);
  if (bossPercentage) {
    bossPercentage->gameObject().SetActive(true);
    GameObject* boss = world().FindWithTag("Boss");
    BossHP* hp = boss ? boss->GetComponent<BossHP>() : nullptr;
    bossPercentage->SetText(hp ? hp->GetProgress() : "0%");
  }
  co_await WaitRealtime(STEP_WAIT);
  if (reviveBtn) reviveBtn->gameObject().SetActive(true);
  co_await WaitRealtime(STEP_WAIT);
  while (_timer > 0) {
    // An open dialog holds only the timer; the loop goes on each frame and picks up the count once
    // the dialog closes.
    const bool dialogOpen = modalPanel && modalPanel->gameObject().activeInHierarchy();
    // The clamp stops a long frame from taking the timer below zero: 0.01 s left and a 0.03 s
    // frame give 0.
    if (!dialogOpen) _timer = std::clamp(_timer - Time::unscaledDeltaTime(), 0.0f, timeToRevive);
    if (loadingBar) {
      Vector3 s = loadingBar->transform().localScale();
      // The bar's width follows the share left: 4 of 10 seconds give a scale of 0.4.
      s.x = timeToRevive > 0 ? _timer / timeToRevive : 0;
      loadingBar->transform().SetLocalScale(s);
    }
    // Leaves in the same frame, after the bar was drawn at zero, without waiting for another one.
    if (_timer <= 0) break;
    co_await NextFrame();
  }
  LoseInstead();
}

void UI_ReviveScreen::Skip() { LoseInstead(); }

void UI_ReviveScreen::LoseInstead() {
  GameManager* gm = Find<GameManager>();
  const bool tutorial = gm && gm->gameType == GameType::Tutorial;
  if (auto* ui = Find<UIController>()) ui->TriggerUIEvent("loseOverlayActivate", tutorial);
  Deactivate();
}

void UI_ReviveScreen::Deactivate() {
  // From the countdown's own end, stopping it would end the routine that is running this.
  if (!_run.running() || _timer > 0) StopRoutine(_run);
  for (const Ref<GameObject>& g : {bg, fightProgress})
    if (g) g->SetActive(false);
  if (bossPercentage) bossPercentage->gameObject().SetActive(false);
  if (reviveBtn) reviveBtn->gameObject().SetActive(false);
}

}  // namespace rr
