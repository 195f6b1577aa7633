/*
 * Drops z from each point, keeping the list's order and length; the input stays unchanged.
 */
#include "presentation/PointLists.h"

namespace rr::Utilities {

std::vector<Vector2> Vec3LiToVec2Li(const std::vector<Vector3>& list) {
  std::vector<Vector2> out;
  out.reserve(list.size());
  for (const Vector3& p : list) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace rr::Utilities
