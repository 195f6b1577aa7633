// The --stats line: nearest-rank median and 99th percentile, the maximum, and the frames that
// took longer than their period.
#include <gtest/gtest.h>

#include "app/FrameStats.h"

using rr::app::FrameStats;

TEST(FrameStats, SumsUpTheFramesAgainstThePeriod) {
  FrameStats stats;
  EXPECT_EQ(stats.Line(0.02, "the frame time"),
            "frame times (ms, 0 frames): median 0.000, 99th percentile 0.000, max 0.000; 0 over the frame time (20.000 ms)");
  // 1 ms to 100 ms, shuffled: ranks do not depend on the order they came in.
  for (int i = 0; i < 100; ++i) stats.Add(((i * 37) % 100 + 1) / 1000.0);
  EXPECT_EQ(stats.Line(0.02, "the display's period"),
            "frame times (ms, 100 frames): median 50.000, 99th percentile 99.000, max 100.000; 80 over the display's "
            "period (20.000 ms)");
  // A frame exactly on the period is on time.
  FrameStats one;
  one.Add(0.02);
  EXPECT_EQ(one.Line(0.02, "the frame time"),
            "frame times (ms, 1 frames): median 20.000, 99th percentile 20.000, max 20.000; 0 over the frame time (20.000 ms)");
}
