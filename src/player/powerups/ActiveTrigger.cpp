/*
 * Forwards the ship's contacts with this object to the AttackSpeedPowerup on its parent, and
 * ignores other colliders.
 */
#include "player/powerups/ActiveTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/powerups/AttackSpeedPowerup.h"

namespace rr::Powerups {

void ActiveTrigger::Touch(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || BasePowerup::IsDashing(other.gameObject())) return;
  if (GameObject* parent = gameObject().parent())
    if (auto* p = parent->GetComponent<AttackSpeedPowerup>()) p->PlayerEnterZone();
}

void ActiveTrigger::OnContactEnd(Collider2D& other) {
  // There is no dash test here, so a ship that entered normally and dashes out still leaves the
  // zone.
  if (!other.gameObject().CompareTag("Player")) return;
  if (GameObject* parent = gameObject().parent())
    if (auto* p = parent->GetComponent<AttackSpeedPowerup>()) p->PlayerLeaveZone();
}

}  // namespace rr::Powerups
