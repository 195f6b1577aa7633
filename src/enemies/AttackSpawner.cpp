#include "enemies/AttackSpawner.h"

#include "platform/core/GameObject.h"

namespace rr {

int AttackSpawner::StopSpawnersUnder(GameObject* root) {
  if (!root) return 0;
  int stopped = 0;
  for (AttackSpawner* s : root->GetComponentsInChildren<AttackSpawner>(/*includeInactive=*/false)) {
    s->StopSpawning();
    ++stopped;
  }
  return stopped;
}

}  // namespace rr
