// A random flat offset in a square around the origin (where a split ball's babies appear),
// drawn from the seeded rr::Random so that runs repeat.
#pragma once

#include "platform/base/Math.h"

namespace rr::Utilities {

/// (uniform in [-size, size], uniform in [-size, size], 0).
Vector3 RandomVector(float size);

}  // namespace rr::Utilities
