// PlayerClassicAttack: the plain gun. It fires the stage's bullet at the base interval; a dash
// started inside an attack-speed zone locks it on the fast bullet until the dash ends. The
// first shot waits one full interval.
#pragma once

#include "player/PlayerAttack.h"

namespace rr {

class PlayerClassicAttack : public PlayerAttack {
 public:
  bool _lockedAtMax = false;

  void OnStart() override;
  void OnLateUpdate() override;
  void Shoot() override;
};

}  // namespace rr
