/*
 * Draws x, then y, in separate statements, so the seeded generator is consumed in a fixed order.
 */
#include "presentation/RandomVector.h"

#include "platform/core/Random.h"

namespace rr::Utilities {

Vector3 RandomVector(float size) {
  float x = Random::Range(-size, size);
  float y = Random::Range(-size, size);
  return {x, y, 0.0f};
}

}  // namespace rr::Utilities
