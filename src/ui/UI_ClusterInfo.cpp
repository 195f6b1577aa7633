#include "ui/UI_ClusterInfo.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "progress/LevelCluster.h"
#include "ui/UI_ProgItem.h"

namespace rr {

namespace {
// A small random lean of the numbers, whole degrees from -3 to 2.
float Lean() { return UI_ClusterInfo::NUMBER_TILT + static_cast<float>(Random::Range(-3, 3)); }
}  // namespace

int UI_ClusterInfo::NodeCount() const { return _cluster ? static_cast<int>(_cluster->nodes.size()) : 0; }

std::string UI_ClusterInfo::numbers() const {
  if (!progressNumbers) return "";
  const Text* t = progressNumbers->GetComponentInChildren<Text>(true);
  return t ? t->text() : "";
}

void UI_ClusterInfo::SetNumbers(const std::string& text, float tilt) {
  if (!progressNumbers) return;
  for (Text* t : progressNumbers->GetComponentsInChildren<Text>(true)) t->SetText(text);
  progressNumbers->transform().SetLocalEulerAngles({0, 0, tilt});
}

void UI_ClusterInfo::OnCreate() {
  _rect = gameObject().GetComponent<RectTransform>();
  if (_rect) {
    showPos = _rect->anchoredPosition;
    _rect->anchoredPosition = hidePos;
  }
}

void UI_ClusterInfo::OnStart() {
  SetNumbers("0/" + std::to_string(NodeCount()), NUMBER_TILT);
  if (bar) bar->transform().SetLocalScale(Vector3{1, 0, 0});
}

void UI_ClusterInfo::Show(LevelCluster* cluster) {
  if (_showing) return;
  _showing = true;
  _cluster = cluster;
  gameObject().SetActive(true);
  StartRoutine(ShowRoutine());
}

Routine UI_ClusterInfo::ShowRoutine() {
  co_await WaitUntil([this] {
    const DataManager* d = Find<DataManager>();
    return d && d->HasLoaded();
  });
  if (!_cluster) co_return;
  targetScale = _cluster->progression;
  if (bar && bar->transform().localScale().y == 1) co_return;
  WriteLines();
  _slide.Kill();
  if (_rect) {
    _slide = Own(Tweens::AnchorPosTo(_rect.get(), showPos, showTime));
    _slide.SetEase(showEase);
    co_await WaitSeconds(showTime);
  }
  if (!bar || !_cluster || bar->transform().localScale().y == targetScale) co_return;
  const int completed = _cluster->CompletedNodes();
  _barSequence.Kill();
  _barSequence = Own(Tweens::NewSequence());
  _barSequence.Append(Tweens::ScaleTo(&gameObject(), PANEL_PUNCH, PUNCH_IN_SECONDS).SetEase(Ease::OutBack))
      .Append(Tweens::ScaleYTo(bar.get(), targetScale, static_cast<float>(completed) * BAR_SECONDS_PER_NODE))
      .Append(Tweens::ScaleTo(&gameObject(), 1.0f, PUNCH_OUT_SECONDS).SetEase(Ease::OutBack));
  _barSequence.SetId(BAR_SEQUENCE_ID);
  _barSequence.OnComplete([this] { _showing = false; });
  _counting = StartRoutine(Count(completed, NodeCount()));
}

Routine UI_ClusterInfo::Count(int completed, int total) {
  for (int i = 1; i <= completed; ++i) {
    co_await WaitSeconds(COUNT_STEP_SECONDS);
    SetNumbers(std::to_string(i) + "/" + std::to_string(total), i == completed ? NUMBER_TILT : Lean());
    if (progressNumbers)
      Own(Tweens::PunchScale(progressNumbers.get(), {NUMBER_PUNCH, NUMBER_PUNCH, NUMBER_PUNCH}, NUMBER_PUNCH_SECONDS, 5,
                             0.5f));
  }
}

void UI_ClusterInfo::WriteLines() {
  const int total = NodeCount();
  SetNumbers("0/" + std::to_string(total), NUMBER_TILT);
  ClearLines();
  const Template* line = Templates::Find(LINE_TEMPLATE);
  if (!line || !progNodes || !_cluster) return;
  bool first = true;
  for (const std::string& key : _cluster->unlocksText) {
    GameObject* g = Instantiate(*line, progNodes.get());
    if (first)
      if (auto* rt = g->GetComponent<RectTransform>()) rt->anchoredPosition.x += FIRST_LINE_SHIFT;
    first = false;
    if (auto* item = g->GetComponent<UI_ProgItem>()) item->SetKey(key);
  }
}

void UI_ClusterInfo::ClearLines() {
  if (!progNodes) return;
  for (GameObject* child : progNodes->children()) child->world().Destroy(child);
}

void UI_ClusterInfo::Hide() {
  _showing = false;
  StopRoutine(_counting);
  _slide.Kill();
  if (!_rect) return;
  _slide = Own(Tweens::AnchorPosTo(_rect.get(), hidePos, hideTime));
  _slide.SetEase(hideEase);
  _slide.OnComplete([this] {
    _barSequence.Kill();
    if (bar) bar->transform().SetLocalScale(Vector3{1, 0, 0});
    ClearLines();
    SetNumbers("0/" + std::to_string(NodeCount()), Lean());
    gameObject().SetActive(false);
  });
}

}  // namespace rr
