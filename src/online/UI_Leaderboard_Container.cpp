#include "online/UI_Leaderboard_Container.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void UI_Leaderboard_Container::Remove() {
  for (GameObject* row : gameObject().children()) world().Destroy(row);
  _containedEntries.clear();
}

}  // namespace rr
