// InactiveTrigger: the waiting icon of a two-stage power-up (AttackSpeed, HpRegen, Shield). When
// the ship, or a ghost of the ship, touches it (not while dashing), it activates its parent
// power-up for that ship.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace rr::Powerups {

class InactiveTrigger : public Component {
 public:
  enum class TriggerPowerupType : int32_t { ATKSPD = 0, HPREG = 1, SHIELD = 2 };

  TriggerPowerupType triggerPowerupType = TriggerPowerupType::ATKSPD;

  void OnContactStart(Collider2D& other) override;
};

}  // namespace rr::Powerups
