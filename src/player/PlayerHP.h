// PlayerHP: the ship's hit points and everything that decides whether a hit counts: the
// independent immunity sources (post-hit, timed, dash, the immunity power-up zone, the
// fight's end), the one-hit shield, the heal cooldown the regeneration power-up waits for, the
// blink of the post-hit immunity and the single revive of a fight.
//
// Every enemy attack that touches the ship calls TakeDamage; the first counted hit that leaves
// hp at 0 or below ends the fight through the fight flow, which makes the game state Inactive
// within that call, so every later hit is refused. The HUD hears of every change through the
// UI event "playerHp". `godMode` (the command line's --god) refuses every hit and changes
// nothing else.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "player/PlayerHooks.h"

namespace rr {

class SpriteRenderer;
struct PlayerHealthData;

class PlayerHP : public Component, public PlayerHealthMarker {
 public:
  static constexpr const char* HIT_CUE = "SFX_KAV_PlayerHit";
  static constexpr float REVIVE_IMMUNITY = 1.5f;  // seconds of timed immunity after a revive

  // Authored (assets/player/health.json through Apply).
  int maxHp = 3;                    // hit points at fight start
  float healCooldown = 3.0f;        // seconds after a counted hit before healing is allowed
  float immunityTime = 1.0f;        // seconds of post-hit immunity
  float immunityFlashTime = 0.1f;   // seconds per half blink while post-hit immune
  float immunityFlashAlpha = 0.4f;  // sprite opacity in the dim half of a blink
  /// Development aid (--god): every hit is refused, nothing else changes.
  bool godMode = false;

  int hp = 0;
  float lastHitAttackAge = -1;  // seconds the attack behind the last counted hit had been out (-1: none known)
  bool _immune = false;
  bool _immuneTimed = false;
  bool _immuneHit = false;
  bool _immunePowerup = false;
  bool immuneDash = false;
  bool canHeal = true;
  float _immuneHitTimer = 0;
  float _immunityFlashTimer = 0;
  bool _permaImmunity = false;
  float _timedImmuneLeft = 0;
  Ref<SpriteRenderer> playerSprite;
  bool _hasRevived = false;
  bool _shielded = false;

  /// Takes the authored values of a health record.
  void Apply(const PlayerHealthData& data);
  /// Applies assets/player/health.json; a bad file is a warning naming it, and the defaults stay.
  void ApplyAuthored();

  /// True when the hit counted.
  /// `attackAge`: seconds the hurting attack had been out (negative: not an attack's hit).
  bool TakeDamage(int damage, float attackAge = -1);
  /// Immunity for `timeToImmune` seconds unless a longer timed immunity is running.
  void TimedImmune(float timeToImmune);
  void EnteredImmunityZone() { _immunePowerup = true; }
  void LeftImmunityZone() { _immunePowerup = false; }
  void TriggerShield() { _shielded = true; }
  /// One hit point back (up to maxHp); "playerHp" is raised either way.
  void AddHP();
  /// The one revive of the fight: hp 1 and a short timed immunity.
  void Revive();
  bool HasRevived() const { return _hasRevived; }
  void PermanentImmunity(bool value) { _permaImmunity = value; }
  void ResetPlayerHp();
  void CalculateImmunity() { _immune = _immuneHit || _immuneTimed || immuneDash; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void RaiseHp(int value);
  Routine HealCooldown();
  Routine TimedImmunity();
};

}  // namespace rr
