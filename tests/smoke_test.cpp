/*
 * Checks that Format puts its arguments into the numbered placeholders by position.
 */
#include <gtest/gtest.h>

#include "platform/Format.h"

TEST(Format, Positional) { EXPECT_EQ(rr::Format("Phase {0} loaded with {1} attacks", 0, 3), "Phase 0 loaded with 3 attacks"); }
