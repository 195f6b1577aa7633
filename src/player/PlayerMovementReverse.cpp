/*
 * Charges while the button is held and turns the charge into a boost on release. Movement sets
 * currentSpeed from the charge state the previous frame left, lets Ability change that state,
 * fades the boost and then moves the ship. _chargeTime counts the running charge, StopCharge hands
 * it to _lastCharge, and SpeedBoost reads it from there.
 */
#include "player/PlayerMovementReverse.h"

#include <algorithm>

#include "fight/GameState.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "player/PlayerHooks.h"
#include "ui/UIController.h"

namespace rr {

void PlayerMovementReverse::OnStart() {
  PlayerMovement::OnStart();
  speedUpNormalized = 1;
  abilityStartSpeedLoss = abilityEndSpeedLoss = hitSpeedLoss = 0;
  // A ship that charges shows its charge.
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("enableReverseChargeBar");
}

void PlayerMovementReverse::Movement() {
  if (CurrentGameState(world()) == GameState::Paused) return;
  ButtonSample b = SampleButton();
  // The factor is applied to a speed already reduced, so the slowing compounds: with a stop time
  // of 1 s, charge times of 0.1 and 0.2 s take 10 to 9 and then to 7.2.
  if (_charging)
    currentSpeed *= 1 - std::min(1.0f, _chargeTime / abilityMovementData.reverseStopTime);
  else
    currentSpeed = baseMovementData.baseSpeed + speedUpValue + _boostCoefficient;
  Ability(b.click, b.hold, b.release);
  DegradeBoost();
  MoveAlongPerimeter();
}

void PlayerMovementReverse::Ability(bool click, bool hold, bool release) {
  if (CurrentGameState(world()) != GameState::Active) return;
  const MovementDataReverse& d = abilityMovementData;
  if (click) {
    _charging = true;
    onButtonPressed.Invoke();
    UpdateUiBar(_chargeTime / d.reverseChargeTime);
    _chargeTime += Time::deltaTime();
    _preChargeSpeed = normalizedSpeed;
  } else if (hold) {
    _chargeTime += Time::deltaTime();
    UpdateUiBar(_chargeTime / d.reverseChargeTime);
  } else if (release) {
    // StopCharge goes first because SpeedBoost works from _lastCharge.
    StopCharge();
    SwitchDirection();
    SpeedBoost();
    if (auto* juice = dynamic_cast<TurnFeedback*>(playerJuice.get())) juice->TurnInput();
    if (normalizedSpeed >= TURN_CUE_SPEED) world().Service<AudioManager>().Play(TURN_CUE, false, false);
    UpdateUiBar(0);
  }
}

void PlayerMovementReverse::UpdateUiBar(float value) {
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent("setReverseChargeValue", value);
}

void PlayerMovementReverse::StopCharge() {
  _lastCharge = _chargeTime;
  _charging = false;
  _chargeTime = 0;
  onButtonReleased.Invoke();
}

void PlayerMovementReverse::SpeedBoost() {
  const MovementDataReverse& d = abilityMovementData;
  // Half a second of a 2 s charge with a maximum of 8 gives 2; holding past a full charge adds
  // nothing.
  _boostCoefficient = std::clamp(_lastCharge / d.reverseChargeTime, 0.0f, 1.0f) * d.reverseBoostSpeedMax;
}

void PlayerMovementReverse::DegradeBoost() {
  if (_boostCoefficient > BOOST_FLOOR)
    _boostCoefficient *= 1 - std::min(1.0f, Time::deltaTime() / abilityMovementData.reverseBoostDegradeTime);
}

void PlayerMovementReverse::SpeedUp() {
  const MovementDataBase& b = baseMovementData;
  const MovementDataReverse& d = abilityMovementData;
  speedUpValue = d.SpeedDownCurve(speedUpNormalized) * b.bonusSpeed;
  speedUpNormalized = Mathf::Clamp(speedUpNormalized + Time::deltaTime() / b.speedUpTime, 0.0f, 1.0f);
  // While charging, the displayed speed falls on a line of its own, apart from currentSpeed: from
  // 0.8, with a full charge of 2 s, it is 0.4 at 0.25 s and 0 from 0.5 s on.
  if (_charging)
    normalizedSpeed =
        _preChargeSpeed * (1 - std::min(1.0f, _chargeTime / (DISPLAY_STOP_SHARE * d.reverseChargeTime)));
  else
    normalizedSpeed = b.bonusSpeed != 0 ? d.normalisedSpeedModifier * (currentSpeed - b.baseSpeed) / b.bonusSpeed : 0.0f;
}

void PlayerMovementReverse::PauseMovement() {
  PlayerMovement::PauseMovement();
  StopCharge();
  // Drops the charge StopCharge has just stored, so an interrupted charge gives no boost.
  _lastCharge = 0;
  _boostCoefficient = 0;
}

void PlayerMovementReverse::ResumeMovement() {
  canMove = true;
  speedUpNormalized = 1;
  currentSpeed = baseMovementData.baseSpeed + speedUpValue + _boostCoefficient;
}

}  // namespace rr
