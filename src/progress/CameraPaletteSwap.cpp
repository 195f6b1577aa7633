#include "progress/CameraPaletteSwap.h"

#include "platform/core/GameObject.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Renderer.h"

namespace rr {

void CameraPaletteSwap::OnEnable() {
  if (!_mat) _mat = SwapMaterial{SHADER, {}, {}};
}

void CameraPaletteSwap::OnUpdate() {
  if (Camera* cam = Camera::main()) transform().SetPosition(cam->transform().position());
  if (!_mat) return;
  _mat->colorArrayIn = paletteIn.colors();
  _mat->colorArrayOut = paletteOut.colors();
  _stage.palette = Palette::Lerp(paletteIn, paletteOut, transition);
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>(true)) r->paletteStage = &_stage;
}

// A drawable moved out from under it before the end goes back to the World's palette.
void CameraPaletteSwap::OnDestroy() {
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>(true))
    if (r->paletteStage == &_stage) r->paletteStage = nullptr;
}

}  // namespace rr
