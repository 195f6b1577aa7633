// PlayerFlurryAttack: a clip of three homing bullets (PlayerBullet, by speed stage and at the
// base timing). The shot that empties the clip drops an ammo box (the record's `extraObj`,
// FlurryAmmoPickUp) half a unit behind the ship, running along the outline the other way; the
// gun stays silent until the ship runs over the box again, which refills it by the box's stage.
// Pausing the attack with a box on the field takes the box away and gives a full clip back.
//
// A ghost's copy starts empty and, when it goes with ammunition left, hands it to the ship's.
#pragma once

#include "platform/core/Object.h"
#include "player/PlayerAttack.h"

namespace rr {

class PlayerFlurryAttack : public PlayerAttack {
 public:
  static constexpr int CLIP = 3;              // shots of a full clip
  static constexpr float BOX_BEHIND = 0.5f;   // perimeter units between the ship and a new box

  int _ammo = 0;
  Ref<GameObject> _ammoBox;  // the box on the field, if any

  /// ammo += ammoAmount (no ceiling).
  void AddAmmo(int ammoAmount) { _ammo += ammoAmount; }
  int GetAmmo() const { return _ammo; }
  /// Drops the ammo box behind the ship (or the ghost), running the other way.
  void SpawnAmmoBox();

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Shoot() override;
  void PauseShooting() override;
};

}  // namespace rr
