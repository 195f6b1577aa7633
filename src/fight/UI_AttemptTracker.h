// UI_AttemptTracker: the caption that shows the attempt number at the start of a campaign fight
// ("showAttemptCounter"): "UI Text" / "Attempt Tracker Start" with the variable "attempt", shown
// at full opacity and faded out over FADE_TIME.
#pragma once

#include "platform/core/Component.h"
#include "platform/text/LocalizedText.h"
#include "ui/HudPieces.h"

namespace rr {

class Text;

class UI_AttemptTracker : public Component, public AttemptTrackerPiece {
 public:
  static constexpr float FADE_TIME = 3.0f;  // seconds

  void OnCreate() override;
  void DisplayAttempts(int attempts) override;

  Text* text() const { return _tmp; }

 private:
  LocalizedText _text;
  Text* _tmp = nullptr;
};

}  // namespace rr
