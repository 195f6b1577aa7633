/*
 * Scales linearly first, then clamps: from 0..10 onto 0..1, 5 gives 0.5 and 12 gives 1.
 */
#include "presentation/Remap.h"

#include "platform/base/Math.h"

namespace rr::Utilities {

float Remap(float value, float previousMin, float previousMax, float newMin, float newMax) {
  float v = (value - previousMin) * (newMax - newMin) / (previousMax - previousMin) + newMin;
  return Mathf::Clamp(v, newMin, newMax);
}

}  // namespace rr::Utilities
