/*
 * Runs one zoom tween per component: OnStart picks what to zoom, the camera controller first and
 * the main camera second, and the completion callback destroys the game object that carries the
 * move. RegisterMove lets the move be added to an object by name.
 */
#include "fight/ZoomCamera.h"

#include "fight/FightServices.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/tween/Tweens.h"

namespace rr {

void ZoomCamera::OnStart() {
  EnemyAttack::OnStart();
  Ref<GameObject> self = &gameObject();
  auto done = [self] {
    if (self) Destroy(self.get());
  };
  Tween zoom;
  if (CameraControl* controller = Find<CameraControl>()) {
    zoom = Tweens::FloatTo(controller->ZoomTarget(), [controller] { return controller->GetZoom(); },
                           [controller](float z) { controller->SetZoom(z); }, zoomTo, timeToZoom);
  } else if (Camera* camera = Camera::main()) {
    // The unzoomed view has Camera::kBasePixelsPerUnit pixels per unit.
    Ref<Camera> cam = camera;
    // The current zoom is pixels per unit over the base value, so twice the base reads as 2.
    zoom = Tweens::FloatTo(
        camera,
        [cam] { return cam ? static_cast<float>(cam->pixelsPerUnit) / Camera::kBasePixelsPerUnit : 1.0f; },
        [cam](float z) {
          if (cam) cam->SetZoom(z);
        },
        zoomTo, timeToZoom);
  }
  // With neither a controller nor a main camera no tween would ever call `done`, so the object is
  // removed here.
  if (!zoom.active()) {
    done();
    return;
  }
  zoom.SetId(ANIMATION_ID).OnComplete(done);
}

void ZoomCamera::RegisterMove() {
  MoveRegistry::Register<"ZoomCamera", ZoomCamera>(
      {"ZoomCamera", [](GameObject& root) { root.AddComponent<ZoomCamera>(); }});
}

}  // namespace rr
