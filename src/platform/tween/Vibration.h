// Vibration: the offsets of a punch and of a shake, as a list of way-points that a tween runs
// through at even intervals, from the start value (offset 0) back to the start value.
//
// Punch: a push towards `punch` and back, `vibrato` full oscillations whose size shrinks
// evenly to nothing. Each swing back overshoots the start by `elasticity` (0..1) of the swing
// out: 0 only falls back to the start, 1 swings as far to the other side.
// Shake: `vibrato` jolts in directions that turn about half a turn each time, give or take
// `randomness` degrees (0..180); x and y take the cosine and sine of the direction, z the
// cosine, each times its `strength` (so a z-only strength shakes a rotation back and forth).
// With `fadeOut` the jolts shrink evenly to nothing. Directions come from rr::Random, so a
// seeded run shakes the same way each time.
//
// It only makes the numbers; TweenService applies them to a position, scale or rotation.
#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace rr::Vibration {

/// Way-points of a punch (see above); the last is always 0. vibrato < 1 counts as 1.
std::vector<Vector3> Punch(Vector3 punch, int vibrato, float elasticity);
/// Way-points of a shake (see above); the last is always 0. vibrato < 1 counts as 1.
std::vector<Vector3> Shake(Vector3 strength, int vibrato, float randomness, bool fadeOut);
/// The offset at progress t in [0, 1] through the way-points (0 at t = 0, linear in between).
Vector3 OffsetAt(const std::vector<Vector3>& points, float t);

}  // namespace rr::Vibration
