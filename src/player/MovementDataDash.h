// MovementDataDash: the tuning of the Dash ability: the energy tank (its size, how fast it
// refills and how fast a dash drains it), the dash's speed and fire interval, and the speed the
// dash's start, end and a hit take away. Authored in assets/player/movement.json.
#pragma once

namespace rr {

class MovementDataDash {
 public:
  float maxEnergy = 100;              // energy of a full tank
  float energyRecoverRate = 40;       // energy per second (real time) while not dashing
  float energyConsumption = 80;       // energy per second of dashing
  float dashSpeed = 30;               // perimeter units per second while dashing
  float dashAttackSpeed = 0.06f;      // seconds between shots while dashing
  float hitSpeedLoss = 0.5f;          // fractions of the climb lost
  float abilityStartSpeedLoss = 0.3f; // on a dash's release
  float abilityEndSpeedLoss = 0.05f;  // every held frame with an empty tank
};

}  // namespace rr
