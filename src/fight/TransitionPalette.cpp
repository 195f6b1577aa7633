/*
 * Hands paletteId to the PaletteControl once, in OnStart, and then destroys its own object. The id
 * must therefore be set before the first frame, while the instance is still dormant or just built.
 */
#include "fight/TransitionPalette.h"

#include "fight/FightServices.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void TransitionPalette::OnStart() {
  EnemyAttack::OnStart();
  if (PaletteControl* palettes = Find<PaletteControl>()) palettes->TransitionPaletteCheap(paletteId, false, false);
  world().Destroy(&gameObject());
}

void TransitionPalette::RegisterMove() {
  MoveRegistry::Register<"TransitionPalette", TransitionPalette>(
      {"TransitionPalette", [](GameObject& root) { root.AddComponent<TransitionPalette>(); }});
}

}  // namespace rr
