// PlayerAttacks: the selector on the ship that attaches the equipped attack. It takes the
// attack type from the save (or keeps the authored one in the tutorial and development
// builds), holds the PlayerAttackData record of each type (assets/player/attacks.json), and
// InitializeAttack adds the attack component when the fight lets shooting begin (a later call
// switches the one already there back on: an object never gets a second gun).
//
// Unimplemented raises a not-implemented error (std::logic_error) and a value outside the
// enumeration std::out_of_range.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/ModuleTypes.h"
#include "player/PlayerAttackData.h"

namespace rr {

class GameObject;
class PlayerAttack;
struct PlayerAttackFile;

class PlayerAttacks : public Component {
 public:
  bool loadFromSave = true;
  PlayerAttackType attackType = PlayerAttackType::Classic;
  Ref<GameObject> _attackOriginPoint;  // the last "AttackOrigin" found
  PlayerAttackData classicData, gutterData, baseballData, laserData, flurryData, juggleData, reloadData;

  /// Takes the records of `file` and registers its bullet templates.
  void UseRecords(const PlayerAttackFile& file);
  /// Adds the equipped attack to `addTo` (the ship when nullptr) and returns it.
  PlayerAttack* InitializeAttack(GameObject* addTo = nullptr);

  /// Uses the authored records (PlayerAttackFile::Default()) unless UseRecords ran before.
  void OnCreate() override;
  void OnStart() override;

 private:
  bool _recordsSet = false;
};

}  // namespace rr
