// PlayerMovementReverse: the Reverse ability. A press starts a charge: the ship slows to a stop
// over `reverseStopTime` and the HUD's charge bar fills; letting go reverses the direction with
// a boost in proportion to the charge (full at `reverseChargeTime`), which then fades over
// `reverseBoostDegradeTime`. The ability loses no speed on presses or hits (its losses stay 0).
// Its first frame shows the HUD's charge bar ("enableReverseChargeBar").
#pragma once

#include "player/MovementDataReverse.h"
#include "player/PlayerMovement.h"

namespace rr {

class PlayerMovementReverse : public PlayerMovement {
 public:
  static constexpr float BOOST_FLOOR = 0.01f;          // units per second below which the boost stays
  static constexpr float DISPLAY_STOP_SHARE = 0.25f;   // of the full charge: the displayed speed reaches 0

  MovementDataReverse abilityMovementData;  // set by PlayerMovements
  float _chargeTime = 0;       // seconds of the running charge
  float _lastCharge = 0;       // seconds of the last finished charge
  float _boostCoefficient = 0; // units per second added to the speed
  float _preChargeSpeed = 0;   // normalizedSpeed at the press

  bool Charging() const { return _charging; }

  void OnStart() override;
  void Movement() override;
  void Ability(bool click, bool hold, bool release) override;
  void SpeedUp() override;
  void PauseMovement() override;
  void ResumeMovement() override;

  void UpdateUiBar(float value);
  void SpeedBoost();
  void DegradeBoost();
  void StopCharge();

 private:
  bool _charging = false;
};

}  // namespace rr
