/*
 * Eases the sprite toward a target scale, then picks the next target from the missile's speed, so
 * a change of speed shows one frame later.
 */
#include "enemies/missiles/MissileJuice.h"

#include "enemies/missiles/Missile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rr {

void MissileJuice::OnStart() {
  _missile = gameObject().GetComponentInParent<Missile>();
  targetScale = transform().localScale();
  orgScale = targetScale.x;
}

// Width times length stays constant: with `orgScale` 1, an `x` of 0.5 gives 0.5 by 2.
void MissileJuice::SetScale(float x) {
  // z stays 1: a flat scale would leave the sprite's matrix without an inverse.
  targetScale = {orgScale * x, orgScale / x, 1};
}

void MissileJuice::OnUpdate() {
  // The clamp stops overshoot once a frame exceeds 1/30 s.
  Vector3 scale = transform().localScale();
  if (scale != targetScale)
    transform().SetLocalScale(Vector3::Lerp(scale, targetScale, Mathf::Clamp01(Time::deltaTime() * EASE_RATE)));
  if (!_missile) return;
  if (_missile->travelSpeed < STRETCH_SPEED) targetScale = {orgScale, orgScale, 1};
  else if (_missile->travelSpeed > STRETCH_SPEED) targetScale = {THIN * orgScale, LONG * orgScale, 1};
}

}  // namespace rr
