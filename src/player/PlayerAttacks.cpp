#include "player/PlayerAttacks.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/PlayerAttackFile.h"
#include "player/PlayerClassicAttack.h"
#include "player/PlayerReloadAttack.h"
#include "player/attacks/BaseballMovement.h"
#include "player/attacks/FlurryAmmoPickUp.h"
#include "player/attacks/JugglePickUp.h"
#include "player/attacks/PlayerBaseballAttack.h"
#include "player/attacks/PlayerJuggleAttack.h"
#include "player/attacks/PlayerJuggleBullet.h"
#include "player/hud/VFX_JugglerAddAmmo.h"
#include "player/attacks/LaserPowerUp.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "player/attacks/PlayerGutterBullet.h"
#include "player/attacks/PlayerGutterPickup.h"
#include "player/attacks/PlayerLaser.h"
#include "player/attacks/WhaleGutterAttack.h"
#include "player/attacks/PlayerFlurryAttack.h"
#include "progress/DataManager.h"

namespace rr {

void PlayerAttacks::UseRecords(const PlayerAttackFile& file) {
  classicData = file.RecordFor(PlayerAttackType::Classic);
  reloadData = file.RecordFor(PlayerAttackType::Reload);
  flurryData = file.RecordFor(PlayerAttackType::Flurry);
  laserData = file.RecordFor(PlayerAttackType::EnergyLaser);
  gutterData = file.RecordFor(PlayerAttackType::GutterWhale);
  baseballData = file.RecordFor(PlayerAttackType::Baseball);
  juggleData = file.RecordFor(PlayerAttackType::Juggle);
  file.RegisterTemplates();
  FlurryAmmoPickUp::RegisterTemplate();
  PlayerLaser::RegisterTemplate();
  LaserPowerUp::RegisterTemplate();
  PlayerGutterBullet::RegisterTemplates();
  PlayerGutterPickup::RegisterTemplate();
  BaseballMovement::RegisterTemplate();
  PlayerJuggleBullet::RegisterTemplates();
  JugglePickUp::RegisterTemplate();
  VFX_JugglerAddAmmo::RegisterTemplate();
  _recordsSet = true;
}

void PlayerAttacks::OnCreate() {
  if (!_recordsSet) UseRecords(PlayerAttackFile::Default());
}

void PlayerAttacks::OnStart() {
  // Starts from the authored flag; outside development builds the code below can only switch it
  // on, never off.
  bool useSave = loadFromSave;
#ifndef RIMRIDER_DEVELOPMENT_BUILD
  // A shipped game always fires what the player equipped, except in the tutorial.
  if (world().activeScene().find("Tutorial") == std::string::npos) useSave = true;
#endif
  if (useSave) {
    // Without a DataManager attackType stays as authored. The warning appears only if loadFromSave
    // asked for the save, so a scene that did not stays quiet.
    if (DataManager* data = Find<DataManager>())
      attackType = data->GetAttackType();
    else if (loadFromSave)
      Log::Warning("PlayerAttacks on '" + gameObject().name() + "': no DataManager; the authored attack " +
                   std::string(ToString(attackType)) + " is used");
  }
}

PlayerAttack* PlayerAttacks::InitializeAttack(GameObject* addTo) {
  if (!addTo) addTo = &gameObject();
  // One gun per object: a later start (a script move or a power-up after the fight's own start)
  // switches the attack that is there back on instead of adding a second one.
  if (PlayerAttack* existing = addTo->GetComponent<PlayerAttack>()) {
    existing->SetEnabled(true);
    existing->ResumeShooting();
    return existing;
  }
  PlayerAttack* attack = nullptr;
  const PlayerAttackData* data = nullptr;
  switch (attackType) {
    case PlayerAttackType::Classic:
      attack = addTo->AddComponent<PlayerClassicAttack>();
      data = &classicData;
      break;
    case PlayerAttackType::Reload:
      attack = addTo->AddComponent<PlayerReloadAttack>();
      data = &reloadData;
      break;
    case PlayerAttackType::GutterWhale:
      attack = addTo->AddComponent<WhaleGutterAttack>();
      data = &gutterData;
      break;
    case PlayerAttackType::EnergyLaser:
      attack = addTo->AddComponent<PlayerEnergyLaserAttack>();
      data = &laserData;
      break;
    case PlayerAttackType::Baseball:
      attack = addTo->AddComponent<PlayerBaseballAttack>();
      data = &baseballData;
      break;
    case PlayerAttackType::Flurry:
      attack = addTo->AddComponent<PlayerFlurryAttack>();
      data = &flurryData;
      break;
    case PlayerAttackType::Juggle:
      attack = addTo->AddComponent<PlayerJuggleAttack>();
      data = &juggleData;
      break;
    case PlayerAttackType::Unimplemented:
      throw std::logic_error("PlayerAttacks: the attack type Unimplemented is not implemented");
    default:
      throw std::out_of_range("attackType");
  }
  attack->attackData = *data;
  if (!addTo->children().empty())
    for (GameObject* c : addTo->children().front()->children())
      if (c->CompareTag("AttackOrigin")) {
        _attackOriginPoint = c;
        break;
      }
  attack->attackPosition = _attackOriginPoint;
  attack->isGhost = addTo->CompareTag("Ghost");
  return attack;
}

}  // namespace rr
