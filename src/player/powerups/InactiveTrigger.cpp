/*
 * Passes the first touch on a waiting icon to the power-up component on its parent object. The
 * touched object is resolved to a ship by tag, then the trigger type picks which component to
 * activate.
 */
#include "player/powerups/InactiveTrigger.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "player/powerups/AttackSpeedPowerup.h"
#include "player/powerups/HealthRegenPowerup.h"
#include "player/powerups/ShieldPowerup.h"

namespace rr::Powerups {

void InactiveTrigger::OnContactStart(Collider2D& other) {
  GameObject& o = other.gameObject();
  GameObject* ship = nullptr;
  if (o.CompareTag("Player")) {
    ship = &o;
  } else if (o.CompareTag("Ghost")) {
    // A ghost activates the power-up for the ship it belongs to.
    ship = world().FindWithTag("Player");
  }
  // The dash test looks at the object that touched the icon, so a ghost is judged by itself and
  // not by its ship.
  if (!ship || BasePowerup::IsDashing(o)) return;
  GameObject* parent = gameObject().parent();
  if (!parent) return;
  switch (triggerPowerupType) {
    case TriggerPowerupType::ATKSPD:
      if (auto* p = parent->GetComponent<AttackSpeedPowerup>()) p->ActivatePowerup(ship);
      break;
    case TriggerPowerupType::HPREG:
      if (auto* p = parent->GetComponent<HealthRegenPowerup>()) p->ActivatePowerup(ship);
      break;
    case TriggerPowerupType::SHIELD:
      if (auto* p = parent->GetComponent<ShieldPowerup>()) p->ActivatePowerup(ship);
      break;
    default:
      // Reached by a number outside the enum, such as 3, which would otherwise be ignored
      // silently.
      throw std::out_of_range("triggerPowerupType " + std::to_string(static_cast<int>(triggerPowerupType)));
  }
}

}  // namespace rr::Powerups
