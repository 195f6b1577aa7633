/*
 * Plays the animations of one hit point. `isActive` and `regenTease` change as soon as a call sets
 * them and the tweens catch up later, so the row can rely on the flags right away. Vertical moves
 * of the module are aimed relative to `_normalRectPos`, which OnLateUpdate measures once. The
 * tease keeps its tween handles because Activate and RegenFailed must stop it before they drive
 * the same position, rotation and scale.
 */
#include "player/hud/UI_PlayerHealthModule.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {
constexpr float kLossScale = 1.75f;
constexpr float kLossRise = 50;          // interface units
constexpr int kLossFlashes = 5;
constexpr float kLossSpinAt = 0.5f;      // seconds into the loss
constexpr Vector2 kLostFaceRest{-2, -2}; // where the inactive face settles
// One full turn beyond the tease's 45 degrees: 360 + 45.
constexpr float kRegainSpin = 405;       // degrees
constexpr float kTeaseTurn = 45;         // degrees
constexpr float kTeasePulse = 1.3f;
constexpr int kTeasePulses = 6;
}  // namespace

void UI_PlayerHealthModule::OnStart() { _rectTransform = gameObject().GetComponent<RectTransform>(); }

void UI_PlayerHealthModule::OnLateUpdate() {
  // Measured only once, since in later frames the module may be floating or rising and would give
  // a false resting height.
  if (_measured) return;
  if (RectTransform* r = _rectTransform.get()) _normalRectPos = r->anchoredPosition.y;
  _measured = true;
}

void UI_PlayerHealthModule::MoveTo(float y, float seconds, Easing ease) {
  RectTransform* r = _rectTransform.get();
  if (!r) return;
  Own(Tweens::AnchorPosTo(r, {r->anchoredPosition.x, y}, seconds).SetEase(ease));
}

void UI_PlayerHealthModule::Deactivate() {
  // Set before the early return, so the point counts as lost even when there is no face to
  // animate.
  isActive = false;
  Tweens::SetDefaultRealtime(false);
  GameObject* face = activeModule.get();
  RectTransform* r = _rectTransform.get();
  if (!face || !r) return;
  Sequence s = Own(Tweens::NewSequence());
  s.Append(Tweens::ScaleTo(face, kLossScale, 0.2f));
  s.Join(Tweens::AnchorPosTo(r, {r->anchoredPosition.x, _normalRectPos + kLossRise}, 0.2f));
  if (Image* back = activeBackground.get())
    s.Join(Tweens::FadeTo(back, 0.0f, 0.3f).SetEase(Easing(Ease::Flash, kLossFlashes)));
  s.Append(Tweens::ScaleTo(face, 1.0f, 0.25f).SetEase(Ease::InBack));
  // The faces change places only after the held one has flashed and shrunk back.
  s.AppendCallback([this] {
    if (GameObject* a = activeModule.get()) a->SetActive(false);
    if (GameObject* i = inactiveModule.get()) i->SetActive(true);
  });
  s.Join(Tweens::AnchorPosTo(r, {r->anchoredPosition.x, _normalRectPos}, 0.2f));
  // Placed at its own time, 0.5 s in, rather than after the step added before it.
  s.Insert(kLossSpinAt, Tweens::RotateLocalTo(&gameObject(), {0, 0, -360}, 0.25f).SetEase(Ease::InSine));
  if (GameObject* lost = inactiveModule.get())
    if (auto* lr = lost->GetComponent<RectTransform>())
      s.Append(Tweens::AnchorPosTo(lr, kLostFaceRest, 0.3f).SetEase(Ease::OutBack));
  s.SetRealtime(true);
}

void UI_PlayerHealthModule::KillTease() {
  _tease.Kill();
  _teaseFloat.Kill();
  _teaseTurn.Kill();
}

void UI_PlayerHealthModule::Activate() {
  KillTease();
  regenTease = false;
  MoveTo(_normalRectPos, 0.22f, Ease::OutBack);
  Sequence spin = Own(Tweens::NewSequence());
  spin.Append(Tweens::RotateLocalTo(&gameObject(), {0, 0, kRegainSpin}, 0.35f));
  // Settles back to zero, so the regained point stands upright whatever angle the tease had
  // reached.
  spin.Append(Tweens::RotateLocalTo(&gameObject(), {0, 0, 0}, 0.4f).SetEase(Ease::OutBack));
  Own(Tweens::ScaleTo(&gameObject(), 1.0f, 0.15f));
  // The loss faded this background to 0; without the fade back the regained face would lack it.
  if (Image* back = activeBackground.get()) Own(Tweens::FadeTo(back, 1.0f, 0.2f));
  if (GameObject* a = activeModule.get()) {
    a->SetActive(true);
    a->transform().SetLocalScale(Vector3::one());
  }
  if (GameObject* i = inactiveModule.get()) i->SetActive(false);
  isActive = true;
}

void UI_PlayerHealthModule::TeaseRegen() {
  // Each tease starts its turn from upright.
  transform().SetLocalEulerAngles({0, 0, 0});
  regenTease = true;
  _teaseFloat = Own(Tweens::AnchorPosTo(_rectTransform.get(),
                                        {_rectTransform ? _rectTransform->anchoredPosition.x : 0, _normalRectPos + moduleFloatHeight},
                                        0.6f)
                        .SetEase(Ease::OutCubic));
  _teaseTurn = Own(Tweens::RotateLocalTo(&gameObject(), {0, 0, kTeaseTurn}, 0.2f));
  _tease = Own(Tweens::NewSequence());
  _tease.Append(Tweens::ScaleTo(&gameObject(), kTeasePulse, 0.2f).SetEase(Ease::OutBack));
  _tease.Append(Tweens::ScaleTo(&gameObject(), 1.0f, 0.2f).SetEase(Ease::OutBack));
  // Six pulses of 0.2 + 0.2 s last 2.4 s. The float and the turn do not loop, so the module then
  // stays raised and tilted until Activate or RegenFailed brings it back.
  _tease.SetLoops(kTeasePulses);
}

void UI_PlayerHealthModule::RegenFailed() {
  if (!regenTease) return;
  KillTease();
  regenTease = false;
  MoveTo(_normalRectPos, 0.15f, Ease::OutQuad);
  Sequence s = Own(Tweens::NewSequence());
  s.Append(Tweens::RotateLocalTo(&gameObject(), {0, 0, 0}, 0.2f));
  s.Append(Tweens::ScaleTo(&gameObject(), 1.0f, 0.2f).SetEase(Ease::OutCubic));
}

void UI_PlayerHealthModule::RegenNotPossibleStart() {
  Image* image = hpUpImpossible.get();
  if (!image) return;
  // The blink loops without end, so a repeated start must stop the earlier one or two tweens would
  // drive the same alpha.
  _blink.Kill();
  _blink = Own(Tweens::FadeTo(image, 1.0f, 0.15f).SetLoops(-1, LoopType::Yoyo));
}

void UI_PlayerHealthModule::RegenNotPossibleStop() {
  Image* image = hpUpImpossible.get();
  if (!image) return;
  _blink.Kill();
  // Killing the blink alone would leave the image at whatever alpha it had reached, so it is faded
  // out from there.
  _blink = Own(Tweens::FadeTo(image, 0.0f, 0.15f));
}

void UI_PlayerHealthModule::Dash(bool dashing) {
  // Only the face now in use is tinted; the other keeps its last alpha.
  Image* back = (isActive ? activeBackgroundDashing : inactiveBackgroundDashing).get();
  if (!back) return;
  float target = dashing ? 1.0f : 0.0f;
  // One step per call, so the tint needs a call each frame to reach its target. At 60 frames per
  // second a step covers 10/60, about 17 %, of what remains; the cap at 1 stops a frame longer
  // than 0.1 s from overshooting.
  back->color.a += (target - back->color.a) * std::min(1.0f, DASH_TINT_RATE * Time::deltaTime());
}

}  // namespace rr
