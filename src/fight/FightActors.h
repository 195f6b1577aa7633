// FightActors: how the fight flow and the control moves reach the ship's health and attack and
// the boss's health, in one place. Every call takes the object (the ship tagged "Player", the
// boss tagged "Boss") and does nothing, or answers the neutral value, when the object or its
// component is missing, so a fight scene without a health or an attack still runs.
#pragma once

#include <cstdint>
#include <vector>

#include "player/ModuleTypes.h"

namespace rr {

class Component;
class GameObject;

class FightActors {
 public:
  // The ship's health.
  static void PermanentImmunity(GameObject* player, bool on);
  static bool HasRevived(GameObject* player);
  static void Revive(GameObject* player);
  static int32_t Hp(GameObject* player);
  /// Development aid: every hit refused, nothing else changed.
  static void SetGodMode(GameObject* player, bool on);

  // The ship's attack.
  /// Starts the equipped attack firing.
  static void InitializeAttack(GameObject* player);
  /// Switches the attack holder (PlayerAttacks) on or off.
  static void SetAttacksEnabled(GameObject* player, bool on);
  static void PauseShooting(GameObject* player);
  static void ResumeShooting(GameObject* player);
  /// Switches every attack component on the ship off (the tutorial's silent start).
  static void DisableAttackComponents(GameObject* player);
  /// The equipped attack type (Classic without an attack holder).
  static PlayerAttackType EquippedAttack(GameObject* player);

  // The boss's health.
  static int32_t BossMaxHp(GameObject* boss);
  static int32_t BossHp(GameObject* boss);
  static bool BossDead(GameObject* boss);
  static void BossTakeDamage(GameObject* boss, int32_t damage);

  // Building a fight scene.
  /// Gives the boss its health: `hp` hit points, the phase thresholds in percent.
  static void AddBossHealth(GameObject* boss, int32_t hp, const std::vector<float>& phaseHpValues);
  /// Gives the ship its health and its attack holder.
  static void AddShipHealthAndAttack(GameObject* player);
  /// The ship's attack holder equips `type` whatever the save says (a module's tutorial).
  static void ForceAttack(GameObject* player, PlayerAttackType type);

  // The attacks.
  /// KillAttack(Clear) on every active enemy attack on `root` or below, except `self`, and
  /// KillPowerUp() on every active power-up there; returns how many were killed.
  static int KillAttacksUnder(GameObject* root, const Component* self, bool powerUpsToo);
};

}  // namespace rr
