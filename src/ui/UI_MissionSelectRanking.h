// UI_MissionSelectRanking: the level select's best-time-and-rank panel. It slides between its
// shown and hidden places and counts its time text up to the level's best time, each frame a
// share of the remaining way; the rank letter is set at once.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class RectTransform;
class Text;

class UI_MissionSelectRanking : public Component {
 public:
  static constexpr float TIME_SNAP = 0.0001f;   // seconds: the count has arrived
  static constexpr float PLACE_SNAP = 0.1f;     // canvas units: the slide has arrived

  // Authored.
  Ref<Text> timeText;
  Ref<Text> rankText;
  Vector2 hidePosition;   // canvas units
  Vector2 showPosition;   // canvas units
  float moveSpeed = 10;          // per second, share of the remaining slide
  float timeAnimationSpeed = 6;  // per second, share of the remaining count

  /// Shows (or hides) the panel counting to `targetTime` seconds with the rank letter `targetRank`.
  void Show(bool show, float targetTime, const std::string& targetRank);
  bool showing() const { return _showing; }
  float currentTime() const { return _currentTime; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<RectTransform> _rect;
  float _currentTime = 0;
  float _targetTime = 0;
  std::string _targetRank;
  bool _showing = false;
};

}  // namespace rr
