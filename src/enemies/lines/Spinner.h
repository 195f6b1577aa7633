// Spinner: the "Spinner" move, a beam from the boss's centre that turns. It shows the whole
// beam or the half beam (IsHalf), at the boss's size or a custom length, teases a small turn
// over the warning blink with its collider off, turns the rest of the way to `endAngle` with
// its collider on, then fades and is gone. Angles are world z rotations: 0 points up,
// positive turns counter-clockwise. Two trail children mark its leading and trailing edge.
#pragma once

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace rr {

class BoxCollider2D;
class SpriteRenderer;

class Spinner : public EnemyAttack {
 public:
  static constexpr float kHalfColliderOffsetY = 2.5f;  // local units: the half beam's box centre
  static constexpr float kHalfColliderHeight = 4.6f;   // local units
  static constexpr float kTrailOffsetX = 0.5f;         // local units either side of the beam

  float startAngle = 0;             // degrees, world z
  float endAngle = 0;               // degrees turned in all
  float time = 1;                   // seconds of the main turn
  float teaseRotationAngle = 10;    // degrees of the warning turn (template)
  Ref<EnemyBase> attachedEnemy;
  Ref<GameObject> trail1, trail2;   // template children
  Ref<GameObject> full, half;       // the whole beam and the half beam (template children)
  bool isHalf = false;
  bool isLinear = false;            // linear turn; else the tweens' default easing
  float customLength = 0;           // y scale when above 0
  Vector3 _endRotation;
  float flashTime = 1.0f;           // seconds of the warning blink and tease turn
  float fadeTime = 0.25f;           // seconds of the closing fade

  Spinner() { collisionActivationDelay = 0.12f; }

  /// The beam's y scale for a boss of `size` (world units) without a custom length.
  static float LengthFor(float size) { return ((size - 6.0f) / 6.0f + 1.0f) * 1.4f; }

  void OnStart() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  void SetCollider(bool on);
  Ref<BoxCollider2D> _collider;
  Ref<SpriteRenderer> _sprite;
};

}  // namespace rr
