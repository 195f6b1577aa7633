// PlayerEnergyLaserAttack: the beam instead of bullets. At its first frame it builds the beam
// ("MainLaser", PlayerLaser) under the ship's first child; the ship's beam stays hidden and
// deals nothing until the first laser orb is collected. Orbs (LaserPowerUp) come one at a time,
// opposite the ship on the outline: the first `firstSpawnTime` s after shooting starts, each
// later one timerAddPerLaser × levels held + a random few seconds after the last was taken,
// until the beam has `maxLasers` levels. Every fire interval of the base timing is a damage
// tick of the beam (to the first orbiter of the list, else the boss).
//
// A ghost's copy builds a beam that links the ghost to the ship and lends the ship's beam one
// level while it lives; it spawns no orbs and deals no ticks.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "player/PlayerAttack.h"
#include "player/attacks/PlayerAttackDataLaser.h"

namespace rr {

class PlayerLaser;

class PlayerEnergyLaserAttack : public PlayerAttack {
 public:
  static constexpr const char* BEAM_NAME = "MainLaser";
  static constexpr const char* ORB_CUE = "SFX_KAV_LaserOrbPickup";
  static constexpr float ORB_INDENT = 1;  // the orb's place off the outline, as power-ups

  Ref<PlayerLaser> _mainLaser;
  int pickUpCount = 0;               // orbs on the field not yet collected
  PlayerAttackDataLaser laserData;   // built from attackData at the first frame

  /// One laser level more (a collected orb).
  void AddLaser();
  /// A damage tick (the ship's attack only).
  void Shoot() override;
  void PauseShooting() override;
  void ResumeShooting() override;
  /// Destroys the beam.
  void Reset() override;

  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine SpawnOrbs();
};

}  // namespace rr
