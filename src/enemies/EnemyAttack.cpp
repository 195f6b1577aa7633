#include "enemies/EnemyAttack.h"

#include "enemies/FightCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"

namespace rr {

bool EnemyAttack::HurtPlayer(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return false;
  auto* hp = other.gameObject().GetComponent<PlayerHP>();
  return hp && hp->TakeDamage(damage, age());
}

float EnemyAttack::age() const { return _startedAt < 0 ? 0.0f : Time::time() - _startedAt; }

void EnemyAttack::CountAgeFrom(GameObject& piece, float startedAt) {
  for (EnemyAttack* a : piece.GetComponentsInChildren<EnemyAttack>(/*includeInactive=*/true)) a->_startedAt = startedAt;
}

Tween EnemyAttack::StandardShrinkAway(KilledFrom from) {
  if (!gameObject().activeInHierarchy()) return {};
  float seconds = from == KilledFrom::GameOver ? GAME_OVER_SHRINK_TIME : CLEAR_SHRINK_TIME;
  GameObject* self = &gameObject();
  World* w = &world();
  // A second kill starts another shrink; the first to complete destroys, the later one finds
  // nothing left (the tween dies with its object).
  return Tweens::ScaleTo(self, 0.0f, seconds).SetEase(Ease::InBack).OnComplete([w, self] { w->Destroy(self); });
}

void EnemyAttack::Disarm(GameObject& piece) {
  for (EnemyAttack* a : piece.GetComponentsInChildren<EnemyAttack>(/*includeInactive=*/true)) a->StopAllRoutines();
  for (Collider2D* c : piece.GetComponentsInChildren<Collider2D>(/*includeInactive=*/true)) c->SetEnabled(false);
  GameObject* self = &piece;
  World* w = &piece.world();
  Tweens::ScaleTo(self, 0.0f, CLEAR_SHRINK_TIME).SetEase(Ease::InBack).OnComplete([w, self] { w->Destroy(self); });
}

int EnemyAttack::KillAttacksUnder(GameObject* root, KilledFrom from, const EnemyAttack* except) {
  if (!root) return 0;
  int killed = 0;
  for (EnemyAttack* a : root->GetComponentsInChildren<EnemyAttack>(/*includeInactive=*/false)) {
    if (a == except || !a->isActiveAndEnabled() || a->isBeingDestroyed()) continue;
    a->KillAttack(from);
    ++killed;
  }
  return killed;
}

void EnemyAttack::OnEnable() {
  if (_startedAt < 0) {  // woken for the first time
    _startedAt = Time::time();
    for (GameObject* up = gameObject().parent(); up; up = up->parent())
      if (const EnemyAttack* a = up->GetComponent<EnemyAttack>(); a && a->_startedAt >= 0) {
        _startedAt = a->_startedAt;
        break;
      }
  }
  if (ListensForGameFinished() && _gameFinishedId == 0)
    _gameFinishedId = FightCalls::JoinGameFinished(world(), [this] { KillAttack(KilledFrom::GameOver); });
}

void EnemyAttack::OnDisable() {
  if (!started()) _startedAt = -1;  // made and put to sleep (a dormant move): its age starts at the wake
  FightCalls::LeaveGameFinished(world(), _gameFinishedId);
  _gameFinishedId = 0;
}

void EnemyAttack::OnStart() {
  if (collisionActivationDelay > 0) {
    SetColliders(false);
    StartRoutine(ColliderDelay());
  }
}

Routine EnemyAttack::ColliderDelay() {
  co_await WaitSeconds(collisionActivationDelay);
  SetColliders(true);
}

void EnemyAttack::SetColliders(bool on) {
  _collidersLive = on;
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(on);
}

}  // namespace rr
