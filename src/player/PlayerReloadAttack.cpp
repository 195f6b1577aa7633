/*
 * Runs the gun from one charge timer that presses and frames share. ReloadWeapon and OnUpdate both
 * call Shoot before Reset, because Shoot picks the bullet from `_currentChargeTime`, which Reset
 * clears.
 */
#include "player/PlayerReloadAttack.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"

namespace rr {

void PlayerReloadAttack::OnStart() {
  PlayerAttack::OnStart();
  // Only the ship's own movement has a button; a ghost's copy finds none.
  if (auto* own = gameObject().GetComponent<PlayerMovement>())
    _pressListener = own->onButtonPressed.AddListener([this] { ReloadWeapon(); });
}

void PlayerReloadAttack::OnDestroy() {
  if (auto* own = gameObject().GetComponent<PlayerMovement>()) own->onButtonPressed.RemoveListener(_pressListener);
}

void PlayerReloadAttack::ReloadWeapon() {
  Log::Info("Reload");
  // The first press finds no charge, so it fires nothing and only starts one.
  if (_isCharging) Shoot();
  Reset();
  _isCharging = true;
}

void PlayerReloadAttack::Reset() {
  _isCharging = false;
  _currentChargeTime = 0;
}

void PlayerReloadAttack::OnUpdate() {
  if (!_isCharging) return;
  _currentChargeTime += world().time().deltaTime;
  if (_currentChargeTime >= _maxChargeTime) {
    Shoot();
    Reset();
  }
}

void PlayerReloadAttack::Shoot() {
  const std::string* t = &attackData.boostedBulletTemplate;
  // The limits are exclusive: a charge of exactly 0.5 s fails the first two tests, passes the
  // third and fires the fast bullet.
  if (_currentChargeTime < MEDIUM_CHARGE) t = &attackData.slowBulletTemplate;
  else if (_currentChargeTime < FAST_CHARGE) t = &attackData.mediumBulletTemplate;
  else if (_currentChargeTime < BOOSTED_CHARGE) t = &attackData.fastBulletTemplate;
  SpawnBullet(*t);
}

}  // namespace rr
