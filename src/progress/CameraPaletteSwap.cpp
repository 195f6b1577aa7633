/*
 * Copies both palettes again on each update, so a palette changed while running reaches the
 * effect; enabling it again keeps the existing settings.
 */
#include "progress/CameraPaletteSwap.h"

#include "platform/core/GameObject.h"
#include "platform/draw/Camera.h"

namespace rr {

void CameraPaletteSwap::OnEnable() {
  if (!_mat) _mat = SwapMaterial{SHADER, {}, {}};
}

void CameraPaletteSwap::OnUpdate() {
  if (Camera* cam = Camera::main()) transform().SetPosition(cam->transform().position());
  if (!_mat) return;
  _mat->colorArrayIn = paletteIn.colors();
  _mat->colorArrayOut = paletteOut.colors();
}

}  // namespace rr
