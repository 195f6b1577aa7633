// ZoomCamera: the "ZoomCamera" move. On its first frame it animates the camera controller's zoom
// from where it is to `zoomTo` over `timeToZoom` seconds (default easing, animation id
// "CameraZoom") and removes itself when the animation completes. Without a camera controller
// it zooms the main camera the same way.
#pragma once

#include "enemies/EnemyAttack.h"

namespace rr {

class ZoomCamera : public EnemyAttack {
 public:
  static constexpr const char* ANIMATION_ID = "CameraZoom";

  float timeToZoom = 1;  // seconds
  float zoomTo = 1;

  void OnStart() override;
  /// A control move touches no one and has nothing to end.
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}
  static void RegisterMove();
};

}  // namespace rr
