// The clamped linear remap behind many juice effects: a value in one range mapped onto another
// (a ball's squash from its speed, a ring's scale from hit points, a spin rate from hold time).
#pragma once

namespace rr::Utilities {

/// Maps `value` from [previousMin, previousMax] onto [newMin, newMax] linearly, clamped to the new range.
float Remap(float value, float previousMin, float previousMax, float newMin, float newMax);

}  // namespace rr::Utilities
