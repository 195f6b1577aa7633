/*
 * Chooses the bullet for each shot: OnLateUpdate keeps _lockedAtMax in step with the dash, and
 * Shoot reads it.
 */
#include "player/PlayerClassicAttack.h"

#include "platform/core/GameObject.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

void PlayerClassicAttack::OnStart() {
  PlayerAttack::OnStart();
  for (Component* c : gameObject().GetComponentsInChildren<Component>())
    if (dynamic_cast<AttackFeedback*>(c)) {
      juiceSprite = c;
      break;
    }
  Reset();
}

void PlayerClassicAttack::OnLateUpdate() {
  auto* dash = dynamic_cast<const DashState*>(movement.get());
  if (!dash) return;
  // The zone counts only in the frame a dash starts: entering one mid-dash does not lock, and
  // leaving one does not unlock.
  if (!dash->IsDashing())
    _lockedAtMax = false;
  else if (dash->DashStartedThisFrame() && insideAttackSpeedZone)
    _lockedAtMax = true;
}

void PlayerClassicAttack::Shoot() {
  if (!isGhost)
    if (auto* juice = dynamic_cast<AttackFeedback*>(juiceSprite.get())) {
      juice->Attack();
      juice->AnimNozzleFlash();
    }
  SpawnBullet(_lockedAtMax ? attackData.fastBulletTemplate : GetBulletType());
}

}  // namespace rr
