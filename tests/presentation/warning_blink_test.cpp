// The warning blink: its timing, its plan of fades, and the routine that plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "presentation/WarningBlink.h"

namespace rr {
namespace {

using namespace Utilities;

std::vector<float> Base() {
  return {0.2f, 0.15f, 0.15f, 0.1f, 0.1f, 0.1f, 0.05f, 0.05f, 0.025f, 0.025f, 0.025f, 0.025f};
}

TEST(WarningBlink, BlinkIntervals) {
  EXPECT_EQ(BlinkIntervals(0.5f), Base());
  EXPECT_EQ(BlinkIntervals(1.05f), Base());
  EXPECT_EQ(BlinkIntervals(std::nanf("")), Base());

  // 2.0 s: 0.95 left, then 0.3 + 0.3, 0.1 + 0.1, and the 0.15 left halved.
  std::vector<float> two = BlinkIntervals(2.0f);
  ASSERT_EQ(two.size(), 18u);
  EXPECT_FLOAT_EQ(two[0], 0.3f);
  EXPECT_FLOAT_EQ(two[1], 0.3f);
  EXPECT_NEAR(std::accumulate(two.begin(), two.end(), 0.0f), 1.95f, 1e-4f);
  EXPECT_EQ(std::count_if(two.begin(), two.end(), [](float d) { return std::fabs(d - 0.075f) < 1e-5f; }), 2);
  EXPECT_TRUE(std::is_sorted(two.rbegin(), two.rend()));
}

TEST(WarningBlink, BlinkRemaindersOfExactlyPointOneAndPointTwoAreUsedUpAndEnd) {
  // blinkTime - 1.05 lands on (or next to) 0.1 and 0.2: each is halved into two equal intervals.
  for (float remainder : {0.1f, 0.2f}) {
    std::vector<float> d = BlinkIntervals(1.05f + remainder);
    ASSERT_EQ(d.size(), 14u) << remainder;
    EXPECT_NEAR(std::accumulate(d.begin(), d.end(), 0.0f), 1.0f + remainder, 1e-4f) << remainder;
  }
  // A pass that leaves exactly 0.2 after the larger pairs (0.6 + 0.2 = 0.8 left).
  std::vector<float> d = BlinkIntervals(1.85f);
  EXPECT_NEAR(std::accumulate(d.begin(), d.end(), 0.0f), 1.8f, 1e-4f);
  // Absurd lengths stay bounded.
  EXPECT_LT(BlinkIntervals(1e30f).size(), 4000u);
}

TEST(WarningBlink, BlinkPlanAlternatesAndEndsOpaque) {
  std::vector<BlinkStep> plan = BlinkPlan(1.0f);
  ASSERT_EQ(plan.size(), 12u);       // eleven blinks after the opening pause, then back to opaque
  EXPECT_FLOAT_EQ(plan[0].at, 0.2f);  // the longest interval is the pause
  EXPECT_FLOAT_EQ(plan[0].alpha, BLINK_LOW_ALPHA);
  EXPECT_FLOAT_EQ(plan[1].alpha, BLINK_HIGH_ALPHA);
  EXPECT_FLOAT_EQ(plan[1].at, 0.35f);
  EXPECT_FLOAT_EQ(plan.back().alpha, 1.0f);
  EXPECT_NEAR(plan.back().at + plan.back().fadeSeconds, 1.05f, 1e-5f);
  for (size_t i = 1; i < plan.size(); ++i) EXPECT_GE(plan[i].at, plan[i - 1].at);
}

struct FadingSprite : Component, BlinkTarget {
  float opacity = 1;
  std::vector<float> seen;  // opacity after every frame's routines
  float GetOpacity() const override { return opacity; }
  void SetOpacity(float a) override { opacity = a; }
  void OnLateUpdate() override { seen.push_back(opacity); }
};

TEST(WarningBlink, BlinkSequencePlaysTheFadesAndEndsOpaque) {
  WorldOptions o;
  o.fixedFrameTime = 0.01f;
  World w(o);
  auto* sprite = w.CreateObject("Sprite")->AddComponent<FadingSprite>();
  w.Frame();
  RoutineHandle blink = BlinkSequence(*sprite, 1.0f);
  ASSERT_TRUE(blink.running());
  int frames = 0;
  while (blink.running() && frames < 500) {
    w.Frame();
    ++frames;
  }
  // About 1.05 s (the plan's length) at 0.01 s frames.
  EXPECT_NEAR(frames, 105, 2);
  const std::vector<float>& seen = sprite->seen;
  EXPECT_FLOAT_EQ(seen[10], 1.0f);                     // 0.1 s: still the opening pause
  EXPECT_NEAR(seen[25], BLINK_LOW_ALPHA, 1e-4f);        // 0.2 + 0.05: down to 15 %
  EXPECT_NEAR(seen[40], BLINK_HIGH_ALPHA, 1e-4f);       // 0.35 + 0.05: up to 50 %
  EXPECT_FLOAT_EQ(sprite->opacity, 1.0f);              // ends opaque
  float low = *std::min_element(seen.begin(), seen.end());
  EXPECT_GE(low, BLINK_LOW_ALPHA - 1e-4f);

  // Something without an opacity cannot blink.
  struct Plain : Component {};
  LogCapture cap;
  EXPECT_FALSE(BlinkSequence(*w.CreateObject("Plain")->AddComponent<Plain>(), 1.0f).running());
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace rr
