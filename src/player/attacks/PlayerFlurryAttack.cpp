#include "player/attacks/PlayerFlurryAttack.h"

#include "fight/EnemyBase.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementGhost.h"
#include "player/attacks/FlurryAmmoPickUp.h"

namespace rr {

void PlayerFlurryAttack::OnStart() {
  PlayerAttack::OnStart();
  _ammo = isGhost ? 0 : CLIP;
  FindFeedback();
  Reset();
}

void PlayerFlurryAttack::OnUpdate() {
  if (_ammo > 0) PlayerAttack::OnUpdate();
}

void PlayerFlurryAttack::Shoot() {
  ShotFeedback();
  SpawnBullet(GetBulletType());
  const bool last = _ammo <= 1;
  --_ammo;
  if (last) SpawnAmmoBox();
}

void PlayerFlurryAttack::SpawnAmmoBox() {
  const Template* t = attackData.extraObj.empty() ? nullptr : Templates::Find(attackData.extraObj);
  if (!t) {
    Log::Warning("PlayerFlurryAttack on '" + gameObject().name() + "': no ammo box template '" + attackData.extraObj +
                 "'; the clip is refilled instead");
    _ammo = CLIP;
    return;
  }
  Vector3 at = attackPosition ? attackPosition->transform().position() : transform().position();
  GameObject* box = Instantiate(*t, AttacksHolder(), at, Quaternion::Euler({0, 0, 0}));
  auto* pickup = box ? box->GetComponent<FlurryAmmoPickUp>() : nullptr;
  if (!pickup) return;
  _ammoBox = box;
  PlayerMovement* m = movement.get();
  // The box runs against the ship: +1 when the ship runs Right (-1), -1 when Left.
  const int direction = m ? -static_cast<int>(m->direction) : 1;
  pickup->SetDirection(direction);
  pickup->SetEnemy(attachedEnemy.get());
  float from = m ? m->positionInUnits : 0;
  if (isGhost)
    if (auto* ghost = dynamic_cast<PlayerMovementGhost*>(m)) from = ghost->GetGhostPositionInUnits();
  pickup->SetPositionInUnits(from + BOX_BEHIND * static_cast<float>(direction));
}

void PlayerFlurryAttack::PauseShooting() {
  PlayerAttack::PauseShooting();
  if (GameObject* box = _ammoBox.get(); box && !box->destroyPending()) {
    world().Destroy(box);
    _ammo = CLIP;
  }
  _ammoBox = nullptr;
}

void PlayerFlurryAttack::OnDestroy() {
  if (!isGhost || _ammo <= 0) return;
  if (GameObject* ship = world().FindWithTag("Player"))
    if (auto* own = ship->GetComponent<PlayerFlurryAttack>()) own->AddAmmo(_ammo);
  _ammo = 0;
}

}  // namespace rr
