// Point lists from 3D to 2D: a list of positions handed to code that works in the plane.
#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace rr::Utilities {

/// The points without their third coordinate.
std::vector<Vector2> Vec3LiToVec2Li(const std::vector<Vector3>& list);

}  // namespace rr::Utilities
