// TeleportPowerup: a "Teleport" pad. Pads pair by id (a pad links with the first pad whose
// pairedTeleportId is its teleportId, both ways); the ship entering a linked pad is pulled in,
// briefly immune, and after `timeBeforeTp` seconds moved along the outline to the partner pad,
// which pops it out. With `breakAfterUse` both pads then go, else both cool down for
// `useCooldown` seconds. A pad lasts `activeTime` seconds and ends with the fight; one without a
// partner ignores the ship.
#pragma once

#include <cstdint>

#include "player/powerups/BasePowerup.h"

namespace rr {
class PlayerMovement;
}

namespace rr::Powerups {

class TeleportPowerup : public BasePowerup {
 public:
  Ref<TeleportPowerup> _pairedPowerup;
  bool _hasPairedTeleport = false;
  int32_t pairedTeleportId = 0, teleportId = 0;
  Ref<GameObject> outline;
  float useCooldown = 0.25f;                // seconds
  float _teleportTimer = 0, _powerUpTimer = 0;
  bool breakAfterUse = true;
  bool shouldTeleport = true;               // assets/player/powerups.json
  float outlineRotationSpeedNormal = 70;    // degrees per second
  float outlineRotationSpeedActive = 150;   // degrees per second
  float _outlineRotationSpeed = 70;
  float timeBeforeTp = 0.06f;               // seconds
  float _timeToTeleportPlayer = 0;
  Ref<PlayerMovement> _playerMovement;
  bool _destroying = false, _playerIn = false;

  void SetPairedTeleport(TeleportPowerup* teleportPowerup);
  void TeleportPlayer(PlayerMovement* player);
  void PullPlayerIn();
  void PopPlayerOut();
  void PlayerExit();
  void SetTeleportCooldown() { _teleportTimer = 0; }
  /// Unlinks the partner.
  void TellDestroyedSelf();
  float GetAngle() const { return position; }

  void OnTrigger(Collider2D& other) override;
  void OnContactEnd(Collider2D&) override { PlayerExit(); }
  void KillPowerUp() override;
  bool EndsWithFight() const override { return true; }
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override { TellDestroyedSelf(); }
  static void RegisterMove();
};

}  // namespace rr::Powerups
