// SquaredOffBlock: one block of the "SquaredOff" ring. Switched on the first time it fades in
// (sprite and outline) and is dangerous until its phase-out: a second later its sprite fades out
// and its collider goes off. A blink (delay d) leaves only the outline showing for d seconds,
// then flashes the sprite in with the collider on and runs the phase-out again; a new blink
// replaces one still running. Its own contact and kill do nothing: the harm is the
// SquaredOffHarm its template carries. Template "SquaredOffBlock" (SquaredOff::RegisterMove).
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/core/Routine.h"

namespace rr {

class BoxCollider2D;
class SpriteRenderer;

class SquaredOffBlock : public EnemyAttack {
 public:
  SpriteRenderer* sr = nullptr;         // the block's sprite
  SpriteRenderer* outlineSr = nullptr;  // the sprite of child 0
  BoxCollider2D* boxCollider = nullptr;

  static constexpr float FADE_IN_TIME = 0.5f;   // seconds
  static constexpr float HOLD_TIME = 1.0f;      // seconds lit before the phase-out fades
  static constexpr float FADE_OUT_TIME = 0.5f;  // seconds
  static constexpr float FLASH_TIME = 0.1f;     // seconds

  void OnCreate() override;
  void OnStart() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom) override {}

  /// Starts a blink with `delay` seconds of warning.
  void Blink(float delay);
  /// True while the collider is on.
  bool dangerous() const;

 private:
  Routine PhaseOut();
  Routine BlinkBody(float delay);
  void SetCollider(bool on);
  RoutineHandle _blink;
};

}  // namespace rr
