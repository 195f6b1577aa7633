// RentalCounter: the fight's reminder of a running module rental. At fight start it slides in
// from the right edge and out again: showing the fights left ("showRentalCounter", Reminder),
// or rolling the count down by one, the old number leaving downwards as the new one comes in
// ("reduceRentalCounter", TriggerAnimation). It rests closed, CLOSED_OFFSET to the right of
// where it was placed. The template "RentalCounter" (RegisterTemplate) is its HUD piece.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/HudPieces.h"

namespace rr {

class RectTransform;
class Text;

class RentalCounter : public Component, public RentalCounterPiece {
 public:
  static constexpr const char* TEMPLATE = "RentalCounter";
  static constexpr float CLOSED_OFFSET = 230;   // canvas units to the right
  static constexpr float SLIDE_TIME = 1.2f;     // seconds, each way
  static constexpr float ROLL_TIME = 0.8f;      // seconds, the count rolling down
  static constexpr float ROLL_HEIGHT = 70;      // canvas units the labels move

  Ref<Text> newCounterLabel, oldCounterLabel;
  Ref<RectTransform> _rectTransform;
  Vector2 orgPosition, closePos;  // anchored: open and closed

  void Reminder(int count) override;
  void TriggerAnimation(int count) override;

  void OnCreate() override;
  void OnStart() override;

  static void RegisterTemplate();

 private:
  void Place();
  /// The old number in place and shown, the new one above and clear.
  void ResetLabels();
  Sequence _sequence;
  bool _placed = false;
};

}  // namespace rr
