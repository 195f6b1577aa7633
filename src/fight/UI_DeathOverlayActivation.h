// UI_DeathOverlayActivation: the loss screen ("loseOverlayActivate"): background and title,
// the boss's remaining share, the attempt count, then the restart and exit buttons and the
// share button, one after another in real time (the game is frozen). After a revive the exit
// button shows only its first part, stretched over the freed room; it is not shown at all
// while there is no map scene to go back to. While an "EndRoll"
// animation runs, any key completes it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/HudPieces.h"

namespace rr {

class GameObject;
class Text;

class UI_DeathOverlayActivation : public Component, public LoseOverlayPiece {
 public:
  Ref<GameObject> bg, fightProgress, vicotryText, restartButton, exitButton, pauseBtn, rentalTrackerLoss, shareBtn;
  Ref<Text> bossPercentage, attemptCount;

  static constexpr float STEP_WAIT = 0.2f;     // seconds (real time)
  static constexpr float LAST_WAIT = 0.4f;     // seconds (real time)
  static constexpr float PAUSE_SHRINK = 0.3f;  // seconds (real time)
  static constexpr const char* END_ROLL_ID = "EndRoll";

  void OnUpdate() override;
  Routine Activate(bool tutorial) override;
  void Deactivate() override;
};

}  // namespace rr
