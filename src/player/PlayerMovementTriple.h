// PlayerMovementTriple: the Triple ability, a three-step gear cycled by each press. Gear 1 (the
// first press, and every press after gear 3) reverses the ship and runs it RESET_BOOST units per
// second below its curve speed; gears 2 and 3 add `firstGearBoost` and `secondGearBoost` of
// `maxSpeed`, each eased in over `timeToApplyBoost`. The climb follows `tripleSpeedDownCurve`.
// A boxed readout of speed, gear and boost is drawn in every interface pass.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "player/MovementDataTriple.h"
#include "player/PlayerMovement.h"

namespace rr {

class Text;

class PlayerMovementTriple : public PlayerMovement {
 public:
  static constexpr float RESET_BOOST = -2;  // units per second in gear 1

  MovementDataTriple abilityMovementData;  // set by PlayerMovements
  int gear = 0;
  float _boostCoefficient = 0;  // units per second added to the speed
  bool _boostApplying = false;
  float _boostApplyT = 0;       // seconds into the boost being applied
  float _oldBoost = 0;
  float _newBoost = 0;

  void OnStart() override;
  void Movement() override;
  void Ability(bool click, bool hold, bool release) override;
  void SpeedUp() override;
  void OnGui() override;

  void ChangeGear();
  void AddBoost(float strenght);
  void ModifyBoost();
  void ResetBoost();
  /// The readout's lines ("Speed: 08.00", "Gear 1", "-----", "Boost coef: -02.00").
  std::string ReadoutText() const;

 private:
  Ref<Text> _readout;
};

}  // namespace rr
