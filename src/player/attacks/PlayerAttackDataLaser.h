// PlayerAttackDataLaser: the EnergyLaser attack's record: the common PlayerAttackData (its
// `slowBulletTemplate` is the beam, carrying PlayerLaser; the intervals time the damage ticks)
// plus the orbs: how many laser levels they can give, one place per level, and when they come.
// Built from the attack's record in attacks.json (the orb template is its `extraObj`) and the
// "laser" entry of attack_modules.json.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "player/PlayerAttackData.h"

namespace rr {

struct LaserTuning;

struct PlayerAttackDataLaser : PlayerAttackData {
  int maxLasers = 3;
  std::vector<Vector2> laserPositions;  // one per laser level; as many as maxLasers
  float firstSpawnTime = 2;             // seconds
  float timerAddPerLaser = 2;           // seconds
  float minTimeToSpawnPowerUp = 1;      // seconds
  float maxTimeToSpawnPowerUp = 3;      // seconds
  std::string powerUpTemplate;          // the orb, carrying LaserPowerUp

  /// The record of `base` with the orb values of `tuning` (one laser position per level).
  static PlayerAttackDataLaser From(const PlayerAttackData& base, const LaserTuning& tuning);
  /// Throws std::invalid_argument when laserPositions and maxLasers disagree.
  void Validate() const {
    if (static_cast<int>(laserPositions.size()) != maxLasers)
      throw std::invalid_argument("Laser positions must be equal to max lasers");
  }
};

}  // namespace rr
