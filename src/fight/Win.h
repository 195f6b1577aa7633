// Win: the "Win" move. On its first frame it deals the boss its whole health
// (BossHP::TakeDamage(maxHp)): unless the boss is immune or already dead, the boss dies and the
// fight is won through that death. The object stays.
#pragma once

#include "fight/EnemyBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class Win : public Component {
 public:
  Ref<EnemyBase> attachedEnemy;  // the boss, handed over by the timeline

  void OnStart() override;
  static void RegisterMove();
};

}  // namespace rr
