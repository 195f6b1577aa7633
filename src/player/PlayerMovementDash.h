// PlayerMovementDash: the Dash ability. A press locks the attack's speed stage and starts the
// dash sound and the camera's dash; holding dashes at `dashSpeed` while the tank lasts, immune
// to hits; letting go ends the dash with a speed loss, a burst of gas clouds and the cancel cue.
// The tank refills on real time whenever the ship is not dashing.
//
// A dash needs more than DASH_MIN_ENERGY to begin, and once begun runs the tank down to 0. A
// press with too little energy, or a hold after the tank ran dry, does not dash: every held
// frame costs `abilityEndSpeedLoss` and refills a little, until the button is let go. The
// energy, its opacity cue, the ship's position and the dashing flag go to the HUD every frame.
#pragma once

#include "platform/audio/AudioManager.h"
#include "platform/core/Object.h"
#include "player/MovementDataDash.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

class PlayerMovementDash : public PlayerMovement, public DashState {
 public:
  static constexpr float DASH_MIN_ENERGY = 10;  // energy a new dash needs (strictly more)
  static constexpr int GAS_CLOUDS = 4;          // puffs at a dash's end
  static constexpr const char* DASH_CUE = "SFX_KAV_Dash100-0";
  static constexpr const char* CANCEL_CUE = "SFX_KAV_DashCancel";

  MovementDataDash abilityMovementData;  // set by PlayerMovements
  bool isDashing = false;
  bool dashStartedThisFrame = false;
  float dashAttackSpeed = 0;   // seconds between shots while dashing (from the record)
  float lockedDashSpeed = 0;   // normalizedSpeed at the press
  float _energy = 0;
  bool _releasedDashFromEmpty = true;
  Ref<Component> gasSpawner;   // DashGasClouds among the ship's children
  SoundHandle _dashSound;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A swapped-out dash leaves the read-out full, so it fades.
  void OnDestroy() override;
  void Ability(bool click, bool hold, bool release) override;
  void PauseMovement() override;

  void Dash();
  void ReleaseDash();
  void RefillDash();
  void EmptiedDash();
  /// Refills on real time, a step a frame, until the tank is full.
  Routine RefillDashToFull();
  float energy() const { return _energy; }

  // DashState.
  bool IsDashing() const override { return isDashing; }
  bool DashStartedThisFrame() const override { return dashStartedThisFrame; }
  float LockedNormalizedSpeed() const override { return lockedDashSpeed; }
  float DashAttackSpeed() const override { return dashAttackSpeed; }

 private:
  void RaiseUI(const char* event, float value);
  void SetImmune(bool on);
  void CameraDash(bool start);
  void StartRefillToFull();
  bool _refillWhenEnabled = false;  // the ship was switched off with a tank not full
  RoutineHandle _refill;            // the running refill to full (one at a time)
};

}  // namespace rr
