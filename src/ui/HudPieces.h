// What the UI event bus asks of the HUD pieces and of the services it reaches.
//
// The pieces themselves (health bars, gauges, overlays, counters) arrive with their own
// screens; each implements its interface here on its component, and the controller finds it
// among its children (or, for a piece created later, as the interface it registered with
// RegisterAs). The services register the same way. The controller
// never needs to know the concrete class, and a piece that is not there yet is a warning, not
// a crash.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace rr {

/// The player's health bar.
class PlayerHpPiece {
 public:
  virtual ~PlayerHpPiece() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void HideFast() = 0;
  virtual void Disable() = 0;
  virtual void UpdateDisplayedHp(int hp) = 0;
  virtual void TeaseHpRegen() = 0;
  virtual void TeaseHpRegenStop() = 0;
  virtual void Dash(bool on) = 0;
};

/// The dash energy gauge.
class PlayerDashPiece {
 public:
  virtual ~PlayerDashPiece() = default;
  virtual void UpdateValue(float value) = 0;
  virtual void UpdateAlpha(float alpha) = 0;
  virtual void UpdatePosition(float x, float y) = 0;
};

/// The reverse charge bar.
class PlayerReversePiece {
 public:
  virtual ~PlayerReversePiece() = default;
  virtual void EnableBar() = 0;
  virtual void SetFill(float fill) = 0;
};

/// The boss health bar.
class BossHpPiece {
 public:
  virtual ~BossHpPiece() = default;
  virtual void UpdateBossDisplayHP(float fraction) = 0;
  virtual void BurstHP() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowInstant() = 0;
  virtual void HideInstant() = 0;
  /// The boss's full health (the bar's `maxHp`).
  virtual void SetMaxHp(float hp) = 0;
};

/// The boss's name line.
class BossNamePiece {
 public:
  virtual ~BossNamePiece() = default;
  virtual void SetBossName(int levelId) = 0;
};

class PauseButtonPiece {
 public:
  virtual ~PauseButtonPiece() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AttemptTrackerPiece {
 public:
  virtual ~AttemptTrackerPiece() = default;
  virtual void DisplayAttempts(int attempts) = 0;
};

class RentalCounterPiece {
 public:
  virtual ~RentalCounterPiece() = default;
  virtual void Reminder(int fightsLeft) = 0;
  virtual void TriggerAnimation(int fightsLeft) = 0;
};

class WinOverlayPiece {
 public:
  virtual ~WinOverlayPiece() = default;
  virtual void TriggerWinOverlay(bool tutorial) = 0;
};

class LoseOverlayPiece {
 public:
  virtual ~LoseOverlayPiece() = default;
  /// A timed routine; the controller runs it.
  virtual Routine Activate(bool tutorial) = 0;
  virtual void Deactivate() = 0;
};

class ReviveScreenPiece {
 public:
  virtual ~ReviveScreenPiece() = default;
  virtual void TriggerReviveScreen() = 0;
  virtual void Deactivate() = 0;
};

/// The fight flow's revive.
class ReviveTarget {
 public:
  virtual ~ReviveTarget() = default;
  virtual void ReviveGame() = 0;
  /// The revive video could not be shown: the loss screen comes back instead.
  virtual void LoseAfterFailedRevive() = 0;
};

/// The sign-in service's store page.
class StorePage {
 public:
  virtual ~StorePage() = default;
  virtual void OpenStore() = 0;
};

}  // namespace rr
