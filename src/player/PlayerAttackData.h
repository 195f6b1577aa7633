// PlayerAttackData: the tuning of one attack type: the bullet template per speed stage and the
// fire interval per stage, plus an extra template some attacks use. The records are authored
// in assets/player/attacks.json (PlayerAttackFile reads them).
#pragma once

#include <string>

#include "player/ModuleTypes.h"

namespace rr {

struct PlayerAttackData {
  PlayerAttackType attackType = PlayerAttackType::Classic;
  std::string slowBulletTemplate, mediumBulletTemplate, fastBulletTemplate, boostedBulletTemplate;
  float slowBulletTimeToShoot = 1;     // seconds between shots per stage
  float mediumBulletTimeToShoot = 1;
  float fastBulletTimeToShoot = 1;
  float boostedBulletTimeToShoot = 1;
  std::string extraObj;                // an extra template (juggle balls and the like)
};

}  // namespace rr
