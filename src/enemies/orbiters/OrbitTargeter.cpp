/*
 * Keeps goals for spin, scale and opacity apart from the current values. AcquireTarget and
 * CancelTarget change the goals alone, and OnUpdate eases toward them, so a switch halfway through
 * continues from the present look.
 */
#include "enemies/orbiters/OrbitTargeter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/SpriteRenderer.h"

namespace rr {

void OrbitTargeter::OnCreate() {
  if (!sprite) sprite = gameObject().GetComponent<SpriteRenderer>();
}

void OrbitTargeter::OnStart() {
  if (SpriteRenderer* s = sprite.get()) s->color.a = 0;
  // Starts at the goal scale and on the orbiter, so nothing has to ease in from elsewhere.
  transform().SetLocalScale(_targetScale);
  if (GameObject* o = orbiter.get()) transform().SetPosition(o->transform().position());
}

void OrbitTargeter::AcquireTarget() {
  _targetSpeed = insideRotationSpeed;
  _targetScale = {1, 1, 1};
  _targetAlpha = 1;
}

void OrbitTargeter::CancelTarget() {
  _targetSpeed = outsideRotationSpeed;
  _targetScale = {outsideScale, outsideScale, outsideScale};
  _targetAlpha = 0;
}

void OrbitTargeter::OnUpdate() {
  float dt = Time::deltaTime();
  if (GameObject* o = orbiter.get())
    transform().SetPosition(Vector3::Lerp(transform().position(), o->transform().position(), Mathf::Clamp01(dt * 14)));
  // From 1000 toward 60, a 0.02 s frame covers 6 percent of the gap and gives 943.6.
  _rotSpeed = Mathf::Lerp(_rotSpeed, _targetSpeed, dt * 3);
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + _rotSpeed * dt});
  transform().SetLocalScale(Vector3::Lerp(transform().localScale(), _targetScale, Mathf::Clamp01(dt * 12)));
  if (SpriteRenderer* s = sprite.get()) s->color.a = Mathf::Lerp(s->color.a, _targetAlpha, dt * 7);
}

}  // namespace rr
