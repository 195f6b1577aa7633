// The clamped linear remap.
#include <gtest/gtest.h>

#include "presentation/Remap.h"

namespace rr {
namespace {

using namespace Utilities;

TEST(Remap, ClampsToTheNewRange) {
  EXPECT_FLOAT_EQ(Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(Remap(-5, 0, 10, 100, 200), 100);
  EXPECT_FLOAT_EQ(Remap(50, 0, 10, 100, 200), 200);
  EXPECT_FLOAT_EQ(Remap(2, 0, 4, 1, 0), 1);  // a reversed new range clamps at its minimum
}

}  // namespace
}  // namespace rr
