// The direction of travel along the perimeter and the kinds of speed loss, shared by the
// movement core and every ability.
#pragma once

namespace rr {

/// The sign of motion along the perimeter: Left increases positionInUnits.
enum class PlayerDirection : int { Left = 1, Right = -1 };

/// Why the speed-up parameter drops (SpeedReduce).
enum class SpeedReductionType : int { AbilityStart = 0, AbilityEnd = 1, Hit = 2, FullReduction = 3 };

}  // namespace rr
