// UI_ClusterInfo: the level select's cluster panel: the "done/total" numbers, the progress bar
// (scaled on its vertical axis to the cluster's progression) and one line per cluster unlock.
// It slides in when the cursor reaches a cluster's node, fills the bar and counts the numbers
// up, and slides out and clears itself when the cursor leaves the cluster.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rr {

class LevelCluster;
class RectTransform;

class UI_ClusterInfo : public Component {
 public:
  static constexpr const char* LINE_TEMPLATE = "UI_ProgItem";
  static constexpr const char* BAR_SEQUENCE_ID = "progressBar";
  static constexpr float FIRST_LINE_SHIFT = 60;   // canvas units right, the first unlock line
  static constexpr float PANEL_PUNCH = 1.1f;      // scale during the bar's fill
  static constexpr float PUNCH_IN_SECONDS = 0.2f;
  static constexpr float PUNCH_OUT_SECONDS = 0.3f;
  static constexpr float BAR_SECONDS_PER_NODE = 0.6f;
  static constexpr float COUNT_STEP_SECONDS = 0.45f;
  static constexpr float NUMBER_PUNCH = 0.4f;
  static constexpr float NUMBER_PUNCH_SECONDS = 0.3f;
  static constexpr float NUMBER_TILT = 90;        // degrees; the numbers stand on their side

  // Authored.
  Ref<GameObject> progressNumbers;  // parent of the texts showing "done/total"
  Ref<GameObject> bar;              // the progress bar, scaled on y
  Ref<GameObject> progNodes;        // parent of the unlock lines
  float targetScale = 0;
  Vector2 showPos;  // canvas units (taken from the panel's place at creation)
  Vector2 hidePos;  // canvas units
  float showTime = 0.5f;
  float hideTime = 0.4f;
  Easing showEase = Ease::OutBack;
  Easing hideEase = Ease::InBack;

  /// Slides in for `cluster` (ignored while showing).
  void Show(LevelCluster* cluster);
  /// Slides out and clears the panel.
  void Hide();
  bool showing() const { return _showing; }
  LevelCluster* cluster() const { return _cluster.get(); }
  /// The numbers' text now ("2/3").
  std::string numbers() const;

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine ShowRoutine();
  Routine Count(int completed, int total);
  void SetNumbers(const std::string& text, float tilt);
  void WriteLines();
  void ClearLines();
  int NodeCount() const;

  Ref<RectTransform> _rect;
  Ref<LevelCluster> _cluster;
  bool _showing = false;
  Sequence _barSequence;
  Tween _slide;
  RoutineHandle _counting;
};

}  // namespace rr
