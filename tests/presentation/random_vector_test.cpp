// Random flat offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "presentation/RandomVector.h"

namespace rr {
namespace {

using namespace Utilities;

// Draws 200 vectors from a fixed seed, so a failure repeats, and holds x and y within 2.5 on
// either side of zero.
TEST(RandomVector, StaysInItsSquareAndFlat) {
  Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    Vector3 v = RandomVector(2.5f);
    EXPECT_LE(std::fabs(v.x), 2.5f);
    EXPECT_LE(std::fabs(v.y), 2.5f);
    EXPECT_EQ(v.z, 0.0f);
  }
}

}  // namespace
}  // namespace rr
