#include "fight/FightActors.h"

#include "enemies/AttackSpawner.h"

#include "enemies/BossHP.h"
#include "enemies/EnemyAttack.h"
#include "platform/core/GameObject.h"
#include "player/PlayerAttack.h"
#include "player/PlayerAttacks.h"
#include "player/PlayerHP.h"
#include "player/powerups/BasePowerup.h"

namespace rr {

namespace {
// Null stands for a missing object as well as a missing component, so callers need only one test.
template <class T>
T* On(GameObject* g) {
  return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

void FightActors::PermanentImmunity(GameObject* player, bool on) {
  if (auto* hp = On<PlayerHP>(player)) hp->PermanentImmunity(on);
}
bool FightActors::HasRevived(GameObject* player) {
  const auto* hp = On<PlayerHP>(player);
  return hp && hp->HasRevived();
}
void FightActors::Revive(GameObject* player) {
  if (auto* hp = On<PlayerHP>(player)) hp->Revive();
}
int32_t FightActors::Hp(GameObject* player) {
  const auto* hp = On<PlayerHP>(player);
  return hp ? hp->hp : 0;
}
void FightActors::SetGodMode(GameObject* player, bool on) {
  if (auto* hp = On<PlayerHP>(player)) hp->godMode = on;
}

void FightActors::InitializeAttack(GameObject* player) {
  if (auto* attacks = On<PlayerAttacks>(player)) attacks->InitializeAttack();  // once per ship
}
void FightActors::SetAttacksEnabled(GameObject* player, bool on) {
  if (auto* attacks = On<PlayerAttacks>(player)) attacks->SetEnabled(on);
}
void FightActors::PauseShooting(GameObject* player) {
  // Goes to the PlayerAttack components themselves, while SetAttacksEnabled switches only their
  // holder, PlayerAttacks.
  if (player)
    for (PlayerAttack* a : player->GetComponents<PlayerAttack>()) a->PauseShooting();
}
void FightActors::ResumeShooting(GameObject* player) {
  if (player)
    for (PlayerAttack* a : player->GetComponents<PlayerAttack>()) a->ResumeShooting();
}
void FightActors::DisableAttackComponents(GameObject* player) {
  if (player)
    for (PlayerAttack* a : player->GetComponents<PlayerAttack>()) a->SetEnabled(false);
}
PlayerAttackType FightActors::EquippedAttack(GameObject* player) {
  const auto* attacks = On<PlayerAttacks>(player);
  return attacks ? attacks->attackType : PlayerAttackType::Classic;
}

namespace {
BossHP* BossHealth(GameObject* boss) { return boss ? boss->GetComponent<BossHP>() : nullptr; }
}  // namespace

int32_t FightActors::BossMaxHp(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  // Falls back to the current hit points while maxHp is not above 0: HP 500 with maxHp 0 answers
  // 500, but with maxHp 800 it answers 800.
  return h ? (h->maxHp > 0 ? h->maxHp : h->HP) : 0;
}
int32_t FightActors::BossHp(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  return h ? h->HP : 0;
}
bool FightActors::BossDead(GameObject* boss) {
  BossHP* h = BossHealth(boss);
  // Reads the flag and not the hit points, so a boss at 0 HP counts as dead only once _isDead is
  // set.
  return h && h->_isDead;
}
void FightActors::BossTakeDamage(GameObject* boss, int32_t damage) {
  if (BossHP* h = BossHealth(boss)) h->TakeDamage(damage);
}

void FightActors::AddBossHealth(GameObject* boss, int32_t hp, const std::vector<float>& phaseHpValues) {
  if (!boss) return;
  // Adds a component without looking for an existing one, so call this once per boss. maxHp is not
  // set here, which is where BossMaxHp's fallback matters.
  auto* health = boss->AddComponent<BossHP>();
  health->HP = hp;
  health->phaseHpValues = phaseHpValues;
}
void FightActors::AddShipHealthAndAttack(GameObject* player) {
  if (!player) return;
  player->AddComponent<PlayerHP>();
  player->AddComponent<PlayerAttacks>();
}

int FightActors::KillAttacksUnder(GameObject* root, const Component* self, bool powerUpsToo) {
  int killed = EnemyAttack::KillAttacksUnder(root, EnemyAttack::KilledFrom::Clear, dynamic_cast<const EnemyAttack*>(self));
  AttackSpawner::StopSpawnersUnder(root);
  if (powerUpsToo) killed += Powerups::BasePowerup::KillPowerUpsUnder(root);
  return killed;
}

}  // namespace rr
