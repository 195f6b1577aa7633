// PlayerMovements: attaches the equipped movement ability to the ship at its first frame. The
// type comes from the save (DataManager) or, in development and in "Tutorial" scenes, from the
// authored `movementType`; the ability gets the shared base record, its own record and the
// intro path. Teleport, Hop and Unimplemented have no movement: nothing is added.
//
// Changing `movementType` on a running ship swaps the ability (a development aid): the old one is
// paused (ending a dash, a charge or a ghost) and the new one keeps the place, direction and motion.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/ModuleTypes.h"
#include "player/MovementDataBase.h"
#include "player/MovementDataClassic.h"
#include "player/MovementDataDash.h"
#include "player/MovementDataGhost.h"
#include "player/MovementDataReverse.h"
#include "player/MovementDataTriple.h"

namespace rr {

class PlayerMovement;

class PlayerMovements : public Component {
 public:
  // Authored.
  bool loadFromSave = true;                                   // take the equipped movement
  PlayerMovementType movementType = PlayerMovementType::Classic;
  MovementDataBase baseData;
  MovementDataClassic classicData;
  MovementDataDash dashData;
  MovementDataGhost ghostData;
  MovementDataReverse reverseData;
  MovementDataTriple tripleData;
  std::vector<Vector3> introPath;  // waypoints of the intro flight, world units
  PlayerMovementType _previousMovementType = PlayerMovementType::Classic;
  bool _addedOnValidate = false;   // development aid: the ability was swapped at run time
  float _positionInUnits = 0;      // development aid: carried over a swap

  bool Started() const { return _started; }
  /// The ability now on the ship (nullptr for types without movement).
  PlayerMovement* movement() const { return _movement.get(); }

  /// Adds the ability of `movementType`. A value above 7 throws std::out_of_range.
  void InitializeMovement();

  /// Copies the game's authored records (assets/player/movement.json) into the fields.
  void UseAuthoredRecords();

  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Adds the ability M with the shared record and the intro path.
  template <class M>
  M* Add();
  bool _started = false;
  Ref<PlayerMovement> _movement;
};

}  // namespace rr
