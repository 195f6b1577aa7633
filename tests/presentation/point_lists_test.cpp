// 3D point lists as 2D ones.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/PointLists.h"

namespace rr {
namespace {

using namespace Utilities;

TEST(PointLists, Vec3LiToVec2LiDropsTheThirdCoordinate) {
  EXPECT_EQ(Vec3LiToVec2Li({{1, 2, 3}, {-4, 5, 6}}), (std::vector<Vector2>{{1, 2}, {-4, 5}}));
  EXPECT_TRUE(Vec3LiToVec2Li({}).empty());
}

}  // namespace
}  // namespace rr
