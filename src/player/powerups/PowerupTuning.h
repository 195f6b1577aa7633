// PowerupTuning: the power-ups' template values that designers tune
// (assets/player/powerups.json): how long a waiting icon stays, the outline and icon spins and
// whether teleport pads move the ship. Read once; a broken value logs a warning naming file and
// key and keeps its default.
#pragma once

#include <string>

namespace rr::Powerups {

struct PowerupTuning {
  float inactiveTimeToDespawn = 6;          // seconds a waiting icon stays untouched
  float outlineRotationSpeedInactive = 40;  // degrees per second
  float outlineRotationSpeedActive = 160;   // degrees per second
  float outlineRotationAcceleration = 60;   // degrees per second squared
  float iconRotationSpeed = 90;             // degrees per second
  float healOutlineRotationSpeed = 45;      // degrees per second, the healing zone's spin
  bool shouldTeleport = true;

  static PowerupTuning Load(const std::string& path);
  /// The authored file under assets/, read on first use.
  static const PowerupTuning& Authored();
};

}  // namespace rr::Powerups
