#include "ui/UI_MissionSelectRanking.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "presentation/TimeFormat.h"

namespace rr {

void UI_MissionSelectRanking::OnStart() {
  _rect = gameObject().GetComponent<RectTransform>();
  if (_rect) _rect->anchoredPosition = hidePosition;
}

void UI_MissionSelectRanking::Show(bool show, float targetTime, const std::string& targetRank) {
  _targetRank = targetRank;
  if (rankText) rankText->SetText(targetRank);
  _targetTime = targetTime;
  _showing = show;
}

void UI_MissionSelectRanking::OnUpdate() {
  const float dt = Time::deltaTime();
  _currentTime = Mathf::Lerp(_currentTime, _targetTime, dt * timeAnimationSpeed);
  if (std::fabs(_currentTime - _targetTime) > TIME_SNAP && timeText) timeText->SetText(Utilities::FormatTime(_currentTime));
  if (!_rect) return;
  const Vector2 goal = _showing ? showPosition : hidePosition;
  const Vector2 at = _rect->anchoredPosition;
  const Vector2 gap{goal.x - at.x, goal.y - at.y};
  if (gap.magnitude() < PLACE_SNAP) {
    _rect->anchoredPosition = goal;
    return;
  }
  const float share = std::min(1.0f, dt * moveSpeed);
  _rect->anchoredPosition = {at.x + gap.x * share, at.y + gap.y * share};
}

}  // namespace rr
