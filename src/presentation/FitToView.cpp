#include "presentation/FitToView.h"

#include "platform/core/GameObject.h"
#include "platform/draw/Camera.h"

namespace rr {

void FitToView::OnLateUpdate() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Bounds2 view = cam->viewBounds();
  if (!view.valid) return;
  const Vector2 centre = (view.min + view.max) * 0.5f;
  transform().SetPosition({centre.x, centre.y, z});
  transform().SetLocalScale({view.max.x - view.min.x, view.max.y - view.min.y, 1});
}

}  // namespace rr
