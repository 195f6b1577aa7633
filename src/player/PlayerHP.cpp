#include "player/PlayerHP.h"

#include "enemies/FightCalls.h"
#include "fight/GameState.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/PlayerHealthData.h"
#include "player/PlayerMovement.h"
#include "progress/DataManager.h"
#include "ui/UIController.h"

namespace rr {

void PlayerHP::Apply(const PlayerHealthData& data) {
  maxHp = data.maxHp;
  healCooldown = data.healCooldown;
  immunityTime = data.immunityTime;
  immunityFlashTime = data.immunityFlashTime;
  immunityFlashAlpha = data.immunityFlashAlpha;
}

void PlayerHP::ApplyAuthored() {
  std::string error;
  if (auto data = PlayerHealthData::Load(Paths::Asset(PlayerHealthData::FILE), &error))
    Apply(*data);
  else
    Log::Warning("PlayerHP: " + error + "; keeping the built-in values");
}

void PlayerHP::OnStart() {
  // Values applied after this point change maxHp but not the hp already given.
  hp = maxHp;
  playerSprite = gameObject().GetComponentInChildren<SpriteRenderer>();
}

bool PlayerHP::TakeDamage(int damage, float attackAge) {
  if (_immune || _immunePowerup || godMode || CurrentGameState(world()) == GameState::Inactive) return false;
  if (_shielded) {
    _shielded = false;  // the shield takes the whole hit, whatever it was
    return false;
  }
  _immuneHit = true;
  _immune = true;  // a second hit in this frame is refused
  lastHitAttackAge = attackAge;
  if (auto* camera = Find<CameraHitShakes>()) camera->PlayerTookDamage(transform().position());
  world().Service<AudioManager>().Play(HIT_CUE, /*allowOverlap=*/false, /*loop=*/false);
  if (auto* data = Find<DataManager>()) data->UpdateDmgTakenTotal(1);
  hp -= damage;
  if (hp <= 0) FightCalls::SetGameStateOver(world(), /*playerWon=*/false);
  RaiseHp(hp);
  canHeal = false;
  if (isActiveAndEnabled()) StartRoutine(HealCooldown());
  if (auto* movement = gameObject().GetComponent<PlayerMovement>()) movement->SpeedReduce(SpeedReductionType::Hit);
  return true;
}

Routine PlayerHP::HealCooldown() {
  co_await WaitSeconds(healCooldown);
  canHeal = true;  // the first cooldown to end allows healing, even with a later one running
}

void PlayerHP::TimedImmune(float timeToImmune) {
  // Times are not added up: with 1.5 s left, a call for 1 s is ignored and a call for 2 s leaves 2
  // s.
  if (_timedImmuneLeft > timeToImmune) return;
  _timedImmuneLeft = timeToImmune;
  if (_immuneTimed) return;  // the running one only gets the longer time
  _immuneTimed = true;
  if (isActiveAndEnabled())
    StartRoutine(TimedImmunity());
  else
    _immuneTimed = false, _timedImmuneLeft = 0;
}

Routine PlayerHP::TimedImmunity() {
  // The first step is taken in the calling frame.
  while (_timedImmuneLeft > 0) {
    // The member is read anew each frame, so TimedImmune can lengthen a running immunity. With
    // 0.05 s and frames of 0.02 s it goes 0.03, 0.01, then below 0, and ends two frames after the
    // call.
    _timedImmuneLeft -= world().time().deltaTime;
    if (_timedImmuneLeft <= 0) break;
    co_await NextFrame();
  }
  _immuneTimed = false;
}

void PlayerHP::AddHP() {
  if (hp < maxHp) ++hp;
  RaiseHp(hp);
}

void PlayerHP::Revive() {
  if (_hasRevived) return;
  _hasRevived = true;
  hp = 1;
  _permaImmunity = false;
  TimedImmune(REVIVE_IMMUNITY);
  RaiseHp(1);
}

void PlayerHP::ResetPlayerHp() {
  _immune = false;
  _immuneHit = false;
  _immuneHitTimer = 0;
  hp = maxHp;
}

void PlayerHP::OnUpdate() {
  // Runs before the timer below, so in the frame the post-hit time runs out _immune still holds,
  // and drops at the next update.
  CalculateImmunity();
  float dt = world().time().deltaTime;
  SpriteRenderer* sprite = playerSprite.get();
  if (_immuneHit) {
    _immuneHitTimer += dt;
    if (_immuneHitTimer >= immunityTime) {
      _immuneHitTimer = 0;
      _immuneHit = false;
    }
    _immunityFlashTimer += dt;
    if (_immunityFlashTimer > immunityFlashTime) {
      _immunityFlashTimer = 0;
      // The exact comparison works because the blink itself assigns both values; any other opacity
      // goes to 1 first.
      if (sprite) sprite->color.a = sprite->color.a == 1.0f ? immunityFlashAlpha : 1.0f;
    }
  } else if (sprite && sprite->color.a == immunityFlashAlpha) {
    // Immunity may end in the dim half of a blink. Only that opacity is undone, so a different one
    // set elsewhere stays.
    sprite->color.a = 1.0f;
  }
}

void PlayerHP::RaiseHp(int value) {
  if (auto* ui = Find<UIController>()) ui->TriggerUIEvent("playerHp", static_cast<int32_t>(value));
}

}  // namespace rr
