/*
 * Settles on one movement ability for the ship and hands it its records. OnStart fixes
 * `movementType`, InitializeMovement adds the matching component through Add, and OnUpdate repeats
 * that step when the type changes later. `_movement` holds the current ability and is null for the
 * types without one. The records and the intro path are read when an ability is added, so they
 * must be filled before OnStart.
 */
#include "player/PlayerMovements.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/MovementRecords.h"
#include "platform/core/Template.h"
#include "player/PlayerMovementClassic.h"
#include "player/PlayerMovementDash.h"
#include "player/PlayerMovementGhost.h"
#include "player/PlayerMovementReverse.h"
#include "player/PlayerMovementTriple.h"
#include "progress/DataManager.h"

namespace rr {

void PlayerMovements::UseAuthoredRecords() {
  const MovementRecords& r = MovementRecords::Default();
  baseData = r.base;
  classicData = r.classic;
  dashData = r.dash;
  ghostData = r.ghost;
  reverseData = r.reverse;
  tripleData = r.triple;
  introPath = r.introPath;
}

void PlayerMovements::OnStart() {
  bool useSave = loadFromSave;
#ifndef RIMRIDER_DEVELOPMENT_BUILD
  // A shipped game always runs what the player equipped, except in the tutorial.
  if (world().activeScene().find("Tutorial") == std::string::npos) useSave = true;
#endif
  if (useSave) {
    // The warning depends on `loadFromSave`, not on `useSave`: where the save was only forced on
    // above, a missing DataManager leaves the authored type in use without a message.
    if (DataManager* data = Find<DataManager>()) movementType = data->GetAbilityType();
    else if (loadFromSave)
      Log::Warning("PlayerMovements on '" + gameObject().name() + "': no DataManager; the authored movement " +
                   std::string(ToString(movementType)) + " is used");
  }
  // Recorded together with the first add, so that OnUpdate sees no change and does not add a
  // second ability.
  _previousMovementType = movementType;
  InitializeMovement();
  _started = true;
}

void PlayerMovements::InitializeMovement() {
  int value = static_cast<int>(movementType);
  // A number outside the enum would match no case below and leave `_movement` as it was, so it is
  // refused first.
  if (value < 0 || value > static_cast<int>(PlayerMovementType::Unimplemented))
    throw std::out_of_range("movementType");
  switch (movementType) {
    case PlayerMovementType::Teleport:
    case PlayerMovementType::Hop:
    case PlayerMovementType::Unimplemented:
      _movement = nullptr;  // no movement behind these
      return;
    case PlayerMovementType::Classic: {
      auto* classic = Add<PlayerMovementClassic>();
      classic->abilityMovementData = classicData;
      return;
    }
    case PlayerMovementType::Dash: Add<PlayerMovementDash>()->abilityMovementData = dashData; return;
    case PlayerMovementType::Ghost:
      // Registered on first use; a later swap back to Ghost finds the template and reuses it.
      if (!Templates::Find(PlayerMovementGhost::TEMPLATE)) PlayerMovementGhost::RegisterTemplate();
      Add<PlayerMovementGhost>()->abilityMovementData = ghostData;
      return;
    case PlayerMovementType::Reverse: Add<PlayerMovementReverse>()->abilityMovementData = reverseData; return;
    case PlayerMovementType::Triple: Add<PlayerMovementTriple>()->abilityMovementData = tripleData; return;
  }
}

// Returns the concrete type so that the caller can set the record only M has; `_movement` keeps
// just the base type.
template <class M>
M* PlayerMovements::Add() {
  auto* m = gameObject().AddComponent<M>();
  m->baseMovementData = baseData;
  m->introPath = introPath;
  _movement = m;
  return m;
}

void PlayerMovements::OnUpdate() {
  if (!_started || movementType == _previousMovementType) return;
  // Development aid: swap the ability on a running ship, keeping where it is.
  bool moving = false;
  PlayerDirection direction = PlayerDirection::Left;
  if (PlayerMovement* old = _movement.get()) {
    // Read before PauseMovement and Destroy, so the values carried over are those of the running
    // ship.
    _positionInUnits = old->positionInUnits;
    moving = old->canMove;
    direction = old->direction;
    old->PauseMovement();  // a dash, a charge or a ghost ends with its ability
    world().Destroy(old);
  }
  _previousMovementType = movementType;
  _addedOnValidate = true;
  InitializeMovement();
  // After a type without movement, only the place survives: Dash to Hop stores the position, and
  // Hop to Classic then puts the ship there, standing still and facing Left.
  if (PlayerMovement* now = _movement.get()) {
    now->SetPositionInUnits(_positionInUnits);
    now->canMove = moving;  // a running ship keeps running
    now->direction = direction;
  }
}

}  // namespace rr
