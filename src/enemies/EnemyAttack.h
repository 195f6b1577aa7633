// EnemyAttack: what every boss attack keeps. An attack is one scene object, created dormant by
// the loader under "Attacks" and woken by the timeline; it hurts the ship on contact
// (HurtPlayer: PlayerHP.TakeDamage of a collider tagged "Player", nothing else is ever hurt,
// told how long the attack had been out),
// may keep its colliders off for `collisionActivationDelay` seconds after its start, and ends
// itself, as a rule by the standard shrink-away. KillAttack ends it early: with GameOver from
// the fight's game-finished notification (a listening attack joins it when it becomes active
// and leaves it when it becomes inactive), with Clear from the ClearAttacks move.
//
// Each family overrides KillAttack with its own row of the kill table; the families that do
// nothing special call StandardShrinkAway.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace rr {

class Collider2D;
class GameObject;

class EnemyAttack : public Component {
 public:
  enum class KilledFrom : int32_t { GameOver = 0, Comet = 1, Clear = 2 };

  static constexpr float GAME_OVER_SHRINK_TIME = 1.0f;  // seconds of the shrink after a win or loss
  static constexpr float CLEAR_SHRINK_TIME = 0.2f;      // seconds of the shrink for any other source

  int32_t damage = 1;                   // hit points taken from the player per landed hit
  float collisionActivationDelay = 0;   // seconds with the colliders off after the start (0: none)

  /// Another collider started touching the attack's trigger.
  virtual void OnContactEnter(Collider2D& other) = 0;
  /// Ends the attack early.
  virtual void KillAttack(KilledFrom from) = 0;
  /// Whether the attack joins the game-finished notification while it is active.
  virtual bool ListensForGameFinished() const { return false; }

  /// PlayerHP.TakeDamage(damage, age()) when `other` is the ship (tagged "Player"); true when it
  /// landed.
  bool HurtPlayer(Collider2D& other);
  /// The standard ending: nothing when inactive; else the scale goes to 0 with in-back easing
  /// (GAME_OVER_SHRINK_TIME for GameOver, CLEAR_SHRINK_TIME for any other source) and the
  /// object is destroyed when the first shrink completes.
  Tween StandardShrinkAway(KilledFrom from);
  /// True once the collider delay is over (at once without a delay).
  bool collidersLive() const { return _collidersLive; }
  /// Scaled seconds since the attack first woke up: how long the ship has had to see it. A
  /// piece under an attack (a shot, a block) counts from the attack's start, and so does one the
  /// attack handed on with CarryOn (a comet's explosion, a bouncy ball's children).
  float age() const;
  /// Every attack in `piece`, made by this one but not under it, counts its age from this one's start.
  void CarryOn(GameObject& piece) const { CountAgeFrom(piece, _startedAt); }
  /// Every attack in `piece` counts its age from `startedAt` (Time::time() of what the ship saw
  /// first: an array bomb's blast from the bomb's placing).
  static void CountAgeFrom(GameObject& piece, float startedAt);

  /// Ends a piece an attack has let go of (a released shot flying on its own): its routines
  /// stop, every collider in it goes off at once, and it shrinks away over CLEAR_SHRINK_TIME.
  /// The killed attack calls it for the shots it released, so none hurts after the kill.
  static void Disarm(GameObject& piece);
  /// KillAttack(from) on every active attack under `root` (its whole tree), `except` left out.
  static int KillAttacksUnder(GameObject* root, KilledFrom from, const EnemyAttack* except = nullptr);

  void OnEnable() override;
  void OnDisable() override;
  /// Starts the collider delay; families that override it call it first.
  void OnStart() override;
  void OnContactStart(Collider2D& other) final { OnContactEnter(other); }

 private:
  Routine ColliderDelay();
  void SetColliders(bool on);
  int _gameFinishedId = 0;
  bool _collidersLive = true;
  float _startedAt = -1;  // Time::time() when first enabled, or that of the attack it carries on (-1: not yet)
};

}  // namespace rr
