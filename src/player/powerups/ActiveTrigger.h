// ActiveTrigger: the zone child of the attack-speed power-up. The ship touching it (on entering
// and every physics step while inside, not while dashing) is inside the zone; the contact's end
// is leaving it.
#pragma once

#include "platform/core/Component.h"

namespace rr::Powerups {

class ActiveTrigger : public Component {
 public:
  void OnContactStart(Collider2D& other) override { Touch(other); }
  void OnContactStay(Collider2D& other) override { Touch(other); }
  void OnContactEnd(Collider2D& other) override;

 private:
  void Touch(Collider2D& other);
};

}  // namespace rr::Powerups
