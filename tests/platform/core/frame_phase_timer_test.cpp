// The per-phase frame timing: averages over a window of real time and over the whole run, and
// the line they are logged as, on a fake clock (nothing is timed).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/FramePhaseTimer.h"

using namespace rr;

namespace {
double gNow = 0;
double FakeClock() { return gNow; }

// One frame whose phase i takes `ms[i]` milliseconds of the fake clock.
std::string RunFrame(FramePhaseTimer& timer, const double (&ms)[FramePhaseTimer::kPhaseCount]) {
  timer.BeginFrame();
  for (int i = 0; i < FramePhaseTimer::kPhaseCount; ++i) {
    gNow += ms[i] / 1000.0;
    timer.EndPhase(i);
  }
  return timer.EndFrame();
}
}  // namespace

TEST(FramePhaseTimer, AveragesEachPhaseOverAWindowOfRealTime) {
  gNow = 100.0;
  FramePhaseTimer timer(FakeClock);
  const double slow[11] = {0.02, 0, 0, 4.0, 0, 1.0, 0, 0.25, 12.5, 0.5, 0};
  const double fast[11] = {0.04, 0, 0, 2.0, 0, 0.5, 0, 0.1, 7.5, 0, 0};
  // Time between frames (presenting, waiting) belongs to no phase but counts for the window.
  EXPECT_EQ(RunFrame(timer, slow), "");
  gNow += 2.0;
  EXPECT_EQ(RunFrame(timer, fast), "");
  gNow += 2.99;
  // This frame ends 5 s after the first began: the window closes with it.
  EXPECT_EQ(RunFrame(timer, fast),
            "frame phases (ms, avg of 3 frames): input 0.03, fixed steps 0.00, first frame 0.00, per frame 2.67, "
            "routines 0.00, tweens 0.67, late 0.00, layout 0.15, drawing 9.17, destruction 0.17, scene switch 0.00");
  // The next window starts from nothing.
  EXPECT_EQ(RunFrame(timer, slow), "");
  gNow += 5.0;
  EXPECT_EQ(RunFrame(timer, slow),
            "frame phases (ms, avg of 2 frames): input 0.02, fixed steps 0.00, first frame 0.00, per frame 4.00, "
            "routines 0.00, tweens 1.00, late 0.00, layout 0.25, drawing 12.50, destruction 0.50, scene switch 0.00");
  // The whole run: all five frames, windows closed or not.
  EXPECT_EQ(timer.totalFrames(), 5);
  EXPECT_EQ(timer.TotalLine(),
            "frame phases (ms, avg of 5 frames): input 0.028, fixed steps 0.000, first frame 0.000, per frame 3.200, "
            "routines 0.000, tweens 0.800, late 0.000, layout 0.190, drawing 10.500, destruction 0.300, scene switch 0.000");
}

TEST(FramePhaseTimer, FormatsAnEmptyWindowAsZeros) {
  const double none[11] = {};
  EXPECT_EQ(FramePhaseTimer::Format(none, 0),
            "frame phases (ms, avg of 0 frames): input 0.00, fixed steps 0.00, first frame 0.00, per frame 0.00, "
            "routines 0.00, tweens 0.00, late 0.00, layout 0.00, drawing 0.00, destruction 0.00, scene switch 0.00");
}
