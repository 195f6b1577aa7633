// MovementDataClassic: the tuning of the Classic ability (a press reverses the direction):
// how much of the speed-up a turn and a hit take away, as fractions of the whole climb.
// Authored in assets/player/movement.json (MovementRecords reads it).
#pragma once

namespace rr {

class MovementDataClassic {
 public:
  float hitSpeedLoss = 0.5f;            // fraction of the climb lost on a damaging hit
  float abilityStartSpeedLoss = 0.35f;  // fraction of the climb lost on every turn
};

}  // namespace rr
