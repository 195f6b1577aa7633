#include "player/attacks/PlayerEnergyLaserAttack.h"

#include <cmath>

#include "enemies/BossHP.h"
#include "fight/EnemyBase.h"
#include "fight/GameState.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "player/PlayerMovement.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/LaserPowerUp.h"
#include "player/attacks/PlayerLaser.h"

namespace rr {

PlayerAttackDataLaser PlayerAttackDataLaser::From(const PlayerAttackData& base, const LaserTuning& tuning) {
  PlayerAttackDataLaser d;
  static_cast<PlayerAttackData&>(d) = base;
  d.maxLasers = tuning.maxLasers;
  d.laserPositions.assign(static_cast<size_t>(tuning.maxLasers), Vector2{0, 0});
  d.firstSpawnTime = tuning.firstSpawnTime;
  d.timerAddPerLaser = tuning.timerAddPerLaser;
  d.minTimeToSpawnPowerUp = tuning.minTimeToSpawnPowerUp;
  d.maxTimeToSpawnPowerUp = tuning.maxTimeToSpawnPowerUp;
  d.powerUpTemplate = base.extraObj;
  d.Validate();
  return d;
}

void PlayerEnergyLaserAttack::OnStart() {
  PlayerAttack::OnStart();
  laserData = PlayerAttackDataLaser::From(attackData, AttackModuleTuning::Authored().laser);
  const Template* t = Templates::Find(laserData.slowBulletTemplate);
  if (!t) {
    Log::Warning("PlayerEnergyLaserAttack on '" + gameObject().name() + "': no beam template '" +
                 laserData.slowBulletTemplate + "'; no beam");
    return;
  }
  GameObject* under = gameObject().children().empty() ? &gameObject() : gameObject().children().front();
  GameObject* beam = Instantiate(*t, under, transform().position(), Quaternion::Euler({0, 0, 0}));
  beam->SetName(BEAM_NAME);
  auto* laser = beam->GetComponent<PlayerLaser>();
  _mainLaser = laser;
  if (laser) {
    if (laser->line) laser->line->SetPositionCount(PlayerLaser::POINTS);
    if (EnemyBase* boss = attachedEnemy.get()) laser->attachedEnemy = boss->gameObject().GetComponent<BossHP>();
    laser->playerMovement = movement;
    laser->isGhost = isGhost;
  }
  // The ship's beam shows from the first orb on; a ghost's links it to the ship at once.
  beam->SetActive(isGhost);
  pickUpCount = 0;
  if (!isGhost) StartRoutine(SpawnOrbs());
}

void PlayerEnergyLaserAttack::OnUpdate() {
  PlayerAttack::OnUpdate();
  if (isGhost) return;
  if (PlayerLaser* laser = _mainLaser.get()) {
    laser->insideAttackSpeedZone = insideAttackSpeedZone;
    laser->orbiters = _orbiters;
  }
}

void PlayerEnergyLaserAttack::Shoot() {
  if (isGhost) return;
  if (PlayerLaser* laser = _mainLaser.get()) laser->DealDamage();
}

Routine PlayerEnergyLaserAttack::SpawnOrbs() {
  GameObject* holder = AttacksHolder();
  auto level = [this] { return _mainLaser ? _mainLaser->LaserCount() : 0; };
  while (level() < laserData.maxLasers) {
    // A decided fight sends none; a revive lets them come again.
    co_await WaitUntil([this] { return pickUpCount == 0 && CurrentGameState(world()) == GameState::Active; });
    const float added = laserData.timerAddPerLaser * static_cast<float>(level());
    const float wait = added == 0 ? laserData.firstSpawnTime
                                  : added + Random::Range(laserData.minTimeToSpawnPowerUp, laserData.maxTimeToSpawnPowerUp);
    co_await WaitSeconds(wait);
    const Template* t = laserData.powerUpTemplate.empty() ? nullptr : Templates::Find(laserData.powerUpTemplate);
    EnemyBase* boss = attachedEnemy.get();
    PlayerMovement* m = movement.get();
    if (!t || !boss || !m) {
      Log::Warning("PlayerEnergyLaserAttack on '" + gameObject().name() + "': no orb template '" +
                   laserData.powerUpTemplate + "', boss or movement; no more orbs");
      co_return;
    }
    const float opposite = std::fmod(m->angle + 180.0f, 360.0f);
    GameObject* orb = Instantiate(*t, holder, boss->GetPositionAngle(opposite, ORB_INDENT), Quaternion::Euler({0, 0, 0}));
    if (auto* p = orb->GetComponent<LaserPowerUp>()) {
      p->playerMovement = m;
      p->attachedEnemy = boss;
      p->position = opposite;
    }
    ++pickUpCount;
  }
}

void PlayerEnergyLaserAttack::AddLaser() {
  PlayerLaser* laser = _mainLaser.get();
  if (!laser) return;
  laser->gameObject().SetActive(true);
  if (laser->LaserCount() >= laserData.maxLasers) return;
  world().Service<AudioManager>().Play(ORB_CUE, /*allowOverlap=*/true, /*loop=*/false);
  --pickUpCount;
  laser->AddLaser();
  laser->PumpMuzzle();
}

void PlayerEnergyLaserAttack::PauseShooting() {
  PlayerAttack::PauseShooting();
  if (PlayerLaser* laser = _mainLaser.get(); laser && laser->LaserCount() > 0) laser->StartRoutine(laser->PauseShooting());
}

void PlayerEnergyLaserAttack::ResumeShooting() {
  PlayerAttack::ResumeShooting();
  if (PlayerLaser* laser = _mainLaser.get(); laser && laser->LaserCount() > 0) laser->ResumeShooting();
}

void PlayerEnergyLaserAttack::Reset() {
  if (PlayerLaser* laser = _mainLaser.get()) world().Destroy(&laser->gameObject());
  _mainLaser = nullptr;
}

}  // namespace rr
