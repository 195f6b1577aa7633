#include "player/GhostCloneJuice.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/LineRenderer.h"

namespace rr {

void GhostCloneJuice::OnCreate() { _line = gameObject().GetComponent<LineRenderer>(); }

void GhostCloneJuice::OnStart() {
  targetPos = transform().position();
  if (LineRenderer* line = _line.get()) {
    line->SetPositionCount(2);
    line->SetPosition(0, targetPos);
    line->SetPosition(1, targetPos);
  }
}

// After the movements have placed both the ghost and the ship for this frame.
void GhostCloneJuice::OnLateUpdate() {
  const float dt = Time::deltaTime();
  lerpSpeed += (lerpMaxSpeed - lerpSpeed) * std::min(1.0f, lerpLerpSpeed * dt);
  if (const GameObject* ship = player.get())
    targetPos = Vector3::Lerp(targetPos, ship->transform().position(), Mathf::Clamp01(lerpSpeed));
  if (LineRenderer* line = _line.get()) {
    line->SetPosition(0, transform().position());
    line->SetPosition(1, targetPos);
  }
}

}  // namespace rr
