/*
 * Sets the object's scale each frame from the path generator found above it at start: size 18 with
 * default 12 gives 1.5.
 */
#include "enemies/BossAreaScaler.h"

#include "fight/BossPathGenerator.h"
#include "platform/core/GameObject.h"

namespace rr {

void BossAreaScaler::OnStart() { _bossPathGenerator = gameObject().GetComponentInParent<BossPathGenerator>(); }

void BossAreaScaler::OnUpdate() {
  BossPathGenerator* g = _bossPathGenerator.get();
  // Without a generator, or with a default that cannot be divided by, the scale stays as it was.
  if (!g || defaultSize == 0) return;
  currentSize = static_cast<float>(g->size);
  currentScale = currentSize / defaultSize;
  transform().SetLocalScale(Vector3(1, 1, 1) * currentScale);
}

}  // namespace rr
