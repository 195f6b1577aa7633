/*
 * Runs a dash from an energy tank, driven by calls to Ability with the frame's button state. A
 * press only prepares: it records the speed and starts the sound and the camera; the held frames
 * that follow call Dash, which drains the tank, and letting go calls ReleaseDash. _energy,
 * isDashing and _releasedDashFromEmpty carry the state between calls. Outside the Active state
 * Ability does nothing, so PauseMovement ends the dash itself and hands the refill to a routine.
 */
#include "player/PlayerMovementDash.h"

#include "fight/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "player/PlayerHP.h"
#include "presentation/CameraController.h"
#include "ui/UIController.h"

namespace rr {

void PlayerMovementDash::OnStart() {
  const MovementDataDash& d = abilityMovementData;
  _energy = d.maxEnergy;
  abilityStartSpeedLoss = d.abilityStartSpeedLoss;
  abilityEndSpeedLoss = d.abilityEndSpeedLoss;
  hitSpeedLoss = d.hitSpeedLoss;
  dashAttackSpeed = d.dashAttackSpeed;
  for (DashGasClouds* gas : gameObject().GetComponentsInChildren<DashGasClouds>(true))
    if (auto* c = dynamic_cast<Component*>(gas)) {
      gasSpawner = c;
      break;
    }
  PlayerMovement::OnStart();
}

void PlayerMovementDash::RaiseUI(const char* event, float value) {
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent(event, value);
}

void PlayerMovementDash::SetImmune(bool on) {
  if (auto* hp = dynamic_cast<PlayerHP*>(playerHP.get())) hp->immuneDash = on;
}

void PlayerMovementDash::CameraDash(bool start) {
  if (CameraController* camera = Find<CameraController>()) start ? camera->DashStart() : camera->DashStop();
}

void PlayerMovementDash::Ability(bool click, bool hold, bool release) {
  if (CurrentGameState(world()) != GameState::Active) return;
  if (click) {
    dashStartedThisFrame = true;
    onButtonPressed.Invoke();
    CameraDash(true);
    lockedDashSpeed = normalizedSpeed;
    _dashSound = world().Service<AudioManager>().Play(DASH_CUE, true, false);
  } else {
    if (hold) Dash();
    else if (release) ReleaseDash();
    else RefillDash();
    // Cleared after the branches above, so the flag set by a press lasts until the next Ability
    // call in the Active state.
    dashStartedThisFrame = false;
  }
  if (UIController* ui = Find<UIController>()) {
    Vector3 at = transform().position();
    ui->TriggerUIEvent("playerDashEnergyPosition", Vector2(at.x, at.y));
    ui->TriggerUIEvent("playerDashEnergyAlpha", _energy);
    ui->TriggerUIEvent("playerDashHealth", isDashing);
  }
}

void PlayerMovementDash::Dash() {
  const MovementDataDash& d = abilityMovementData;
  // Starting takes more than DASH_MIN_ENERGY but carrying on takes anything above 0: at 10 a new
  // hold fails, while a dash already running at 10 goes on. The flag blocks a new dash during the
  // same hold, even after refilling has brought the energy back over the minimum.
  if ((_energy > DASH_MIN_ENERGY || (_energy > 0 && isDashing)) && _releasedDashFromEmpty) {
    isDashing = true;
    _energy -= d.energyConsumption * Time::deltaTime();
    currentSpeed = d.dashSpeed;
    SetImmune(true);
  } else {
    // Must come before isDashing is cleared, so that the sound is stopped once, on the frame that
    // finds the tank empty.
    if (_energy <= 0 && isDashing) EmptiedDash();
    isDashing = false;
    SetImmune(false);
    if (!_releasedDashFromEmpty) RefillDash();
    _releasedDashFromEmpty = false;
    CameraDash(false);
    SpeedReduce(SpeedReductionType::AbilityEnd);
  }
  if (_energy != d.maxEnergy) RaiseUI("playerDashEnergy", _energy);
}

void PlayerMovementDash::EmptiedDash() { world().Service<AudioManager>().Stop(_dashSound); }

void PlayerMovementDash::ReleaseDash() {
  if (isDashing) {
    isDashing = false;
    SpeedReduce(SpeedReductionType::AbilityStart);
    SetImmune(false);
    CameraDash(false);
    if (auto* gas = dynamic_cast<DashGasClouds*>(gasSpawner.get()))
      for (int i = 0; i < GAS_CLOUDS; ++i) gas->SpawnForDash();
    AudioManager& audio = world().Service<AudioManager>();
    audio.Stop(_dashSound);
    audio.Play(CANCEL_CUE);
  }
  RefillDash();
  // Set even when no dash was running, as this is what lets a tank that ran dry dash again.
  _releasedDashFromEmpty = true;
}

void PlayerMovementDash::RefillDash() {
  const MovementDataDash& d = abilityMovementData;
  if (_energy >= d.maxEnergy) return;
  // Real time: slow motion does not slow the refill.
  _energy += d.energyRecoverRate * Time::unscaledDeltaTime();
  RaiseUI("playerDashEnergy", _energy);
  if (_energy > d.maxEnergy) _energy = d.maxEnergy;
}

Routine PlayerMovementDash::RefillDashToFull() {
  const MovementDataDash& d = abilityMovementData;
  while (_energy < d.maxEnergy) {
    _energy += d.energyRecoverRate * Time::unscaledDeltaTime();
    if (_energy > d.maxEnergy) _energy = d.maxEnergy;
    RaiseUI("playerDashEnergy", _energy);
    RaiseUI("playerDashEnergyAlpha", _energy);
    co_await NextFrame();
  }
}

void PlayerMovementDash::PauseMovement() {
  PlayerMovement::PauseMovement();
  // Takes back immunity, camera and sound if a dash was on, and adds one refill step before the
  // routine covers the rest.
  ReleaseDash();
  StartRefillToFull();
}

void PlayerMovementDash::StartRefillToFull() {
  // A second routine would add energy twice a frame, so a running one is left alone.
  if (!_refill.running()) _refill = StartRoutine(RefillDashToFull());
}

void PlayerMovementDash::OnDisable() {
  // Routines do not run on a switched-off ship: the refill to full waits for it to come back.
  _refillWhenEnabled = _energy < abilityMovementData.maxEnergy;
}

void PlayerMovementDash::OnDestroy() {
  world().Service<AudioManager>().Stop(_dashSound);
  RaiseUI("playerDashEnergy", abilityMovementData.maxEnergy);
  RaiseUI("playerDashEnergyAlpha", abilityMovementData.maxEnergy);
}

void PlayerMovementDash::OnEnable() {
  if (_refillWhenEnabled) StartRefillToFull();
  _refillWhenEnabled = false;
}

}  // namespace rr
