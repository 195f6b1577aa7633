#include "presentation/MotionComfort.h"

#include "platform/tween/TweenService.h"

namespace rr {

void MotionComfort::SetReduceMotion(bool on) {
  _reduce = on;
  _world.Service<TweenService>().SetFlashDepth(on ? SOFT_FLASH_DEPTH : 1.0f);
}

bool MotionComfort::CameraMotion(const World& world) {
  const MotionComfort* comfort = world.Find<MotionComfort>();
  return !comfort || !comfort->reduceMotion();
}

}  // namespace rr
