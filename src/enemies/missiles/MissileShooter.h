// MissileShooter: the "Missiles" move. From its first frame it launches `missileCount`
// missiles from the boss's centre, one every 0.5 s, each a child of the shooter and handed the
// shooter's boss. Once it has launched them all and none is left, it is gone. It is a spawner,
// not an attack: ClearAttacks kills its missiles and stops it (no missile after the clear).
#pragma once

#include <string>

#include "enemies/AttackSpawner.h"
#include "fight/EnemyBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class MissileShooter : public Component, public AttackSpawner {
 public:
  static constexpr float LAUNCH_INTERVAL = 0.5f;  // seconds between two missiles

  std::string missileTemplate = "Missile";
  Ref<EnemyBase> attachedEnemy;  // set by the timeline
  int missileCount = 1;

  void OnStart() override;
  void OnUpdate() override;
  /// No further launch; gone once its missiles are.
  void StopSpawning() override;

  int launched() const { return _launched; }

  static void RegisterMove();

 private:
  Routine Launch();
  int _launched = 0;
  bool _launching = true;
};

}  // namespace rr
