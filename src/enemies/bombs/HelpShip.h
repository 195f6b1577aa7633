// HelpShip: the friendly ship a sticky bomb's count-down calls in. Placed 50 to 99 perimeter
// degrees to either side of the bomb's angle, it runs slowly along the outline away from the
// bomb's side, facing the boss; touching the sticky bomb (its object is tagged "HelpShip")
// defuses it. No move type creates it.
#pragma once

#include "fight/EnemyBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class HelpShip : public Component {
 public:
  static constexpr const char* TAG = "HelpShip";
  static constexpr int OFFSET_MIN = 50;     // whole perimeter degrees from the bomb, at least
  static constexpr int OFFSET_MAX = 99;     // and at most
  static constexpr float RUN_SPEED = 0.3f;  // perimeter degrees per second

  Ref<EnemyBase> attachedEnemy;
  bool dir = false;   // true: runs toward larger angles
  float angle = 0;    // perimeter degrees
  bool spawned = false;

  /// Places the ship beside the bomb; `shipDir` (the player's direction) is not used.
  void SetVariables(EnemyBase* enemy, bool shipDir, float bombAngle);
  /// +1 or −1 with equal chance.
  static int RandomSign();
  void OnUpdate() override;
  static void RegisterTemplate();

 private:
  void Place();
};

}  // namespace rr
