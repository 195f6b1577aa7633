// Test helpers for the ship's movements: input events queued by the test, a speed-up record
// with a linear curve, and a fixture with a world at a fixed frame time over a closed 10 × 10
// square from the origin (perimeter 40). Each suite adds its HUD pieces and builds the ship.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fight/ArenaTestKit.h"
#include "platform/core/Input.h"
#include "platform/tween/AnimationCurve.h"
#include "player/MovementRecords.h"

namespace rr::test {

inline constexpr float kDt = 0.0625f;  // 1/16 s: exact in binary, so speeds and positions are too

// Input events queued by the test, delivered at the next frame.
class QueuedInput : public InputSource {
 public:
  std::vector<InputEvent> queued;
  void Poll(double, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
  void Key(InputEvent::Kind kind) { queued.push_back({kind, Key::Space, {}}); }
  void Pointer(InputEvent::Kind kind) { queued.push_back({kind, Key::Space, {10, 10}}); }
  void Down() { Key(InputEvent::Kind::KeyDown); }
  void Up() { Key(InputEvent::Kind::KeyUp); }
};

/// A movement record speeding up from `baseSpeed` by `bonusSpeed` over `speedUpTime` s, linearly.
inline MovementDataBase LinearSpeedUp(float baseSpeed, float bonusSpeed, float speedUpTime) {
  MovementDataBase d;
  d.baseSpeed = baseSpeed;
  d.bonusSpeed = bonusSpeed;
  d.speedUpTime = speedUpTime;
  d.speedUpCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  return d;
}

/// A World that steps kDt a frame.
inline WorldOptions FixedFrameOptions() {
  WorldOptions o;
  o.fixedFrameTime = kDt;
  return o;
}
inline void RunFrames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.Frame();
}

class MovementArena : public ::testing::Test {
 protected:
  MovementArena() : world(Options()) {
    world.SetInputSource(&input);
    MakeBoss(world, [](BossPathGenerator& g) {
      g.customLine = true;
      g.pivotPoints = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    });
  }
  static WorldOptions Options() { return FixedFrameOptions(); }
  void Frames(int n) { RunFrames(world, n); }

  World world;
  QueuedInput input;
};

}  // namespace rr::test
