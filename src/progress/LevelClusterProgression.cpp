#include "progress/LevelClusterProgression.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/WorldText.h"
#include "platform/tween/Tweens.h"
#include "presentation/HighlightManager.h"
#include "progress/LevelNode.h"
#include "ui/UI_LevelSelectManager.h"

namespace rr {

void LevelClusterProgression::OnStart() { StartRoutine(Nudge()); }

Routine LevelClusterProgression::Nudge() {
  co_await WaitSeconds(START_DELAY);
  if (!nodeToCheck || !nodeToCheck->IsUnlocked() || nodeToCheck->IsCompleted()) co_return;
  GameObject* node = &nodeToCheck->gameObject();
  if (auto* highlight = Find<HighlightManager>()) highlight->HighlightObject(node);
  Own(Tweens::PunchScale(node, {PUNCH, PUNCH, PUNCH}, PUNCH_SECONDS, PUNCH_VIBRATO, PUNCH_ELASTICITY));
  const Vector3 euler = node->transform().localEulerAngles();
  Own(Tweens::RotateLocalTo(node, {euler.x, euler.y, euler.z + 360}, TURN_SECONDS));
  co_await WaitSeconds(TURN_SECONDS + HIGHLIGHT_SECONDS);
  if (auto* highlight = Find<HighlightManager>()) highlight->ClearHighlight();
}

void LevelClusterProgression::OnUpdate() {
  if (!label) return;
  int done = 0;
  bool active = false;
  const UI_LevelSelectManager* screens = Find<UI_LevelSelectManager>();
  for (const Ref<LevelNode>& n : clusterNodes) {
    if (!n) continue;
    if (n->IsCompleted()) ++done;
    if (screens && screens->activeNode.get() == n.get()) active = true;
  }
  label->SetText(std::to_string(done) + "/" + std::to_string(neededToUnlock));
  const float target = active ? 1.0f : 0.0f;
  label->color.a = Mathf::Lerp(label->color.a, target, Time::deltaTime() * FADE_RATE);
}

}  // namespace rr
