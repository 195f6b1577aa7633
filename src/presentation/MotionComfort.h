// MotionComfort: the "reduce motion" choice of the running game, the one place every effect
// that moves or flashes the whole picture asks. It owns nothing but the flag: while it is on,
// the camera makes no shake, punch or tilt (CameraController asks CameraMotion()), every
// flicker of a flash-family tween swings only SOFT_FLASH_DEPTH of the way (the tween service's
// flash depth, set from here), and the background calms down (VFX_StarField and
// VFX_BackgroundNoise ask Reduced()). The hit-stop is time, not motion: it stays.
//
// A World service, so it lasts the whole run across scenes; GameOptions sets it from the
// stored settings at start and when the player changes it.
#pragma once

#include "platform/core/World.h"

namespace rr {

class MotionComfort : public WorldService {
 public:
  static constexpr float SOFT_FLASH_DEPTH = 0.3f;  // of each flash swing while motion is reduced

  explicit MotionComfort(World& world) : _world(world) {}

  /// Turns reduced motion on or off, for the camera and the flashes at once.
  void SetReduceMotion(bool on);
  bool reduceMotion() const { return _reduce; }

  /// Whether the camera of `world` may shake, punch and tilt (true unless motion is reduced).
  static bool CameraMotion(const World& world);
  /// Whether the player of `world` asked for reduced motion.
  static bool Reduced(const World& world) { return !CameraMotion(world); }

 private:
  World& _world;
  bool _reduce = false;
};

}  // namespace rr
