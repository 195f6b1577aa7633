// UI_ReviveScreen: the revive offer after a first loss ("reviveOverlayActivate"). Its pieces
// appear in real time, then a real-time countdown of `timeToRevive` seconds runs down the
// loading bar; it holds while the dialog panel is open (the revive question), so the offer
// cannot run out under it. At zero, or on Skip(), the loss screen opens instead. The revive
// button asks the UI controller for the revive dialog.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/HudPieces.h"

namespace rr {

class Button;
class GameObject;
class ModalWindowPanel;
class Text;

class UI_ReviveScreen : public Component, public ReviveScreenPiece {
 public:
  Ref<GameObject> bg, fightProgress, pauseBtn, loadingBar;
  Ref<Text> bossPercentage;
  Ref<Button> reviveBtn;
  float timeToRevive = 10.0f;  // seconds of real time
  Ref<ModalWindowPanel> modalPanel;

  static constexpr float STEP_WAIT = 0.2f;     // seconds (real time) between the pieces
  static constexpr float PAUSE_SHRINK = 0.3f;  // seconds (real time)

  void OnCreate() override;
  void TriggerReviveScreen() override;
  void Deactivate() override;
  /// The loss screen instead of the offer.
  void Skip();
  Routine Activate();

  /// Seconds left of the countdown.
  float timer() const { return _timer; }

 private:
  void LoseInstead();
  float _timer = 0;
  RoutineHandle _run;
};

}  // namespace rr
