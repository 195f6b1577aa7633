// The warning blink: the accelerating flicker of a sprite's opacity that attacks play before
// they strike. It lasts about the time asked for and ends opaque.
//
// The blink's timing is worked out by BlinkIntervals/BlinkPlan, pure functions with no
// scene objects, so that its rules can be checked on their own; BlinkSequence plays that plan
// on a sprite as a routine of the sprite's component.
#pragma once

#include <vector>

#include "platform/core/Routine.h"

namespace rr {

class Component;

/// What the warning blink fades: a drawn thing with an opacity in [0, 1]. The component that
/// draws a sprite implements it; the blink runs as a routine of that component, so it stops
/// when the sprite is switched off or destroyed.
class BlinkTarget {
 public:
  virtual ~BlinkTarget() = default;
  virtual float GetOpacity() const = 0;
  virtual void SetOpacity(float alpha) = 0;
};

/// One fade of the warning blink: from `at` seconds after the blink starts, fade the sprite's
/// opacity to `alpha` over `fadeSeconds`. A fade that starts while the previous one still runs
/// takes over from it (the shortest intervals are shorter than a fade).
struct BlinkStep {
  float at = 0;
  float alpha = 1;
  float fadeSeconds = 0;
};

namespace Utilities {

/// Opacities the blink alternates between, and the length of each fade (seconds).
inline constexpr float BLINK_LOW_ALPHA = 0.15f;
inline constexpr float BLINK_HIGH_ALPHA = 0.5f;
inline constexpr float BLINK_FADE_SECONDS = 0.05f;
/// Longest blink worked out (seconds); longer requests blink this long. Keeps the interval list
/// bounded for absurd authored values.
inline constexpr float BLINK_MAX_SECONDS = 600.0f;

/// The blink's interval lengths (seconds), longest first, for a blink of about `blinkTime`
/// seconds: the twelve base intervals (1 s in all) plus pairs that fill what is left beyond
/// 1.05 s. A remainder from 0.1 to 0.2 inclusive is split into two equal intervals and ends
/// the filling, so that a remainder of exactly 0.1 or 0.2 is used up rather than looping.
std::vector<float> BlinkIntervals(float blinkTime);
/// The whole blink as fades: a pause of the longest interval, then for each following interval d a
/// fade (alternately to 0.15 and 0.5) over 0.05 s, the next one starting d later, and at the end a
/// fade back to full opacity over 0.05 s. The blink lasts the sum of the intervals plus 0.05 s.
std::vector<BlinkStep> BlinkPlan(float blinkTime);
/// Starts the warning blink of BlinkPlan(blinkTime) on `sprite` (a component that is also a
/// BlinkTarget), on scaled time: each fade runs linearly from the opacity the sprite has when it
/// begins. Returns the routine, or an empty handle (with an error logged) when `sprite` cannot
/// be faded or is not active.
RoutineHandle BlinkSequence(Component& sprite, float blinkTime);

}  // namespace Utilities
}  // namespace rr
