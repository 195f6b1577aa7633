// Time texts: seconds and milliseconds as "m:ss:fff".
#include <gtest/gtest.h>

#include <limits>

#include "presentation/TimeFormat.h"

namespace rr {
namespace {

using namespace Utilities;

// Runs a table of second counts through FormatTime, then tries infinity and the millisecond entry
// point.
TEST(TimeFormat, FormatTime) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 59.9996 s rounds to 60000 ms, so the carry must reach the minutes. 3725.25 s is 62 min 5.25 s;
  // whole hours drop out, leaving 2:05:250. A minus sign is dropped too.
  for (Case c : {Case{0, "0:00:000"}, Case{75.5f, "1:15:500"}, Case{1.001f, "0:01:001"}, Case{59.9996f, "1:00:000"},
                 Case{3599.999f, "59:59:999"}, Case{3600, "0:00:000"}, Case{3725.25f, "2:05:250"},
                 Case{-75.5f, "1:15:500"}, Case{3.4028235e38f, nullptr}}) {
    if (c.text) {
      EXPECT_EQ(FormatTime(c.seconds), c.text) << c.seconds;
    } else {
      std::string t = FormatTime(c.seconds);  // any text of the pattern; never throws
      EXPECT_TRUE(t.size() == 8 || t.size() == 9) << t;
    }
  }
  EXPECT_EQ(FormatTime(std::numeric_limits<float>::infinity()), "0:00:000");
  EXPECT_EQ(FormatTimeFromMS(75500), "1:15:500");
  EXPECT_EQ(FormatTimeFromMS(61001.4f), "1:01:001");
}

}  // namespace
}  // namespace rr
