#include "progress/RentalCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "ui/ScreenLayout.h"

namespace rr {

namespace {
constexpr Vector2 kPlace{-115, -130};   // from the top-right corner, under the pause button;
                                        // closed (CLOSED_OFFSET to the right) it is wholly off screen
constexpr Vector2 kSize{220, 70};
constexpr float kCaptionSize = 20, kCountSize = 40;
constexpr float kPanelAlpha = 0.8f;
constexpr float kCountX = 70;           // the number, right of the caption

RectTransform* RectOf(Text* t) { return t ? t->gameObject().GetComponent<RectTransform>() : nullptr; }

void BuildCounter(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->anchoredPosition = kPlace;
  rt->sizeDelta = kSize;
  root.AddComponent<Image>()->color = KeyColor(GameGreys::Outline, kPanelAlpha);
  auto* counter = root.AddComponent<RentalCounter>();
  ScreenLayout::AddText(ScreenLayout::Node(&root, "Caption", {-40, 0}, {130, kSize.y}), kCaptionSize, GameGreys::UI,
                        "Rental Counter")
      ->wordWrap = true;
  counter->oldCounterLabel =
      ScreenLayout::AddText(ScreenLayout::Node(&root, "Old", {kCountX, 0}, {70, kSize.y}), kCountSize, GameGreys::Extra);
  counter->newCounterLabel = ScreenLayout::AddText(
      ScreenLayout::Node(&root, "New", {kCountX, RentalCounter::ROLL_HEIGHT}, {70, kSize.y}), kCountSize, GameGreys::Extra);
  counter->newCounterLabel->SetAlpha(0);
}
}  // namespace

void RentalCounter::RegisterTemplate() { Templates::Register({TEMPLATE, BuildCounter}); }

void RentalCounter::OnCreate() { _rectTransform = gameObject().GetComponent<RectTransform>(); }

void RentalCounter::Place() {
  if (_placed || !_rectTransform) return;
  _placed = true;
  orgPosition = _rectTransform->anchoredPosition;
  closePos = orgPosition + Vector2{CLOSED_OFFSET, 0};
  _rectTransform->anchoredPosition = closePos;
}

// The fight may ask before this piece's first frame: the places are taken by whoever comes first.
void RentalCounter::OnStart() { Place(); }

void RentalCounter::ResetLabels() {
  _sequence.Kill();
  if (RectTransform* r = RectOf(oldCounterLabel.get())) r->anchoredPosition.y = 0;
  if (RectTransform* r = RectOf(newCounterLabel.get())) r->anchoredPosition.y = ROLL_HEIGHT;
  if (oldCounterLabel) oldCounterLabel->SetAlpha(1);
  if (newCounterLabel) newCounterLabel->SetAlpha(0);
}

void RentalCounter::Reminder(int count) {
  Place();
  if (!_rectTransform) return;
  ResetLabels();
  if (oldCounterLabel) oldCounterLabel->SetText(std::to_string(count));
  _sequence = Own(Tweens::NewSequence());
  _sequence.Append(Tweens::AnchorPosTo(_rectTransform.get(), orgPosition, SLIDE_TIME).SetEase(Ease::OutBack));
  _sequence.Append(Tweens::AnchorPosTo(_rectTransform.get(), closePos, SLIDE_TIME).SetEase(Ease::InBack));
}

void RentalCounter::TriggerAnimation(int count) {
  Place();
  if (!_rectTransform) return;
  ResetLabels();
  if (oldCounterLabel) oldCounterLabel->SetText(std::to_string(count + 1));
  if (newCounterLabel) newCounterLabel->SetText(std::to_string(count));
  _sequence = Own(Tweens::NewSequence());
  _sequence.Append(Tweens::AnchorPosTo(_rectTransform.get(), orgPosition, SLIDE_TIME).SetEase(Ease::OutBack));
  // The old number drops out below as the new one comes down into its place.
  RectTransform* oldRect = RectOf(oldCounterLabel.get());
  RectTransform* newRect = RectOf(newCounterLabel.get());
  if (oldRect && newRect) {
    _sequence.Append(Tweens::AnchorPosTo(oldRect, {oldRect->anchoredPosition.x, -ROLL_HEIGHT}, ROLL_TIME)
                         .SetEase(Ease::InOutBack));
    _sequence.Join(Tweens::AnchorPosTo(newRect, {newRect->anchoredPosition.x, 0}, ROLL_TIME).SetEase(Ease::InOutBack));
    // Clear before it leaves the panel, shown only as it arrives in it.
    _sequence.Join(Tweens::FadeTo(oldCounterLabel.get(), 0.0f, ROLL_TIME).SetEase(Ease::OutCubic));
    _sequence.Join(Tweens::FadeTo(newCounterLabel.get(), 1.0f, ROLL_TIME).SetEase(Ease::InCubic));
  }
  _sequence.Append(Tweens::AnchorPosTo(_rectTransform.get(), closePos, SLIDE_TIME).SetEase(Ease::InBack));
}

}  // namespace rr
