// TriangleController: the "Triangle" move. Sitting on the boss's centre it makes
// `triangleCount` slices (Triangle) as its children, each turned a further `rotationAmount`
// degrees from `startAngle` (clockwise when `cw`), one per frame, or one every `delay` seconds
// with `shouldDelay`. Slices are scaled with the boss's size. It destroys itself once its
// slices are all gone; a kill makes no further slices and leaves the made ones to their own kill.
#pragma once

#include <cstdint>
#include <string>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class TriangleController : public EnemyAttack {
 public:
  std::string triangleSliceTemplate = "Triangle";
  Ref<EnemyBase> attachedEnemy;   // the boss, handed over by the timeline
  int32_t triangleCount = 0;      // key Count
  float startAngle = 0;           // key StartAngle, degrees
  bool cw = false;                // key Cw: turn clockwise
  float delay = 1.0f;             // seconds between slices with shouldDelay
  bool shouldDelay = false;       // key ShouldDelay
  float rotationAmount = 30.0f;   // degrees between slices

  /// The boss size the slices are drawn for at their template scale × 1.4 (world units).
  static constexpr float BASE_BOSS_SIZE = 6.0f;
  static constexpr float SLICE_SCALE = 1.4f;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }

  int32_t currentCount() const { return _currentCount; }
  Vector3 sliceScale() const { return _sliceScale; }

  static void RegisterMove();

 private:
  int32_t _currentCount = 0;
  float _currentWaitTime = 0;
  Vector3 _sliceScale{1, 1, 1};
};

}  // namespace rr
