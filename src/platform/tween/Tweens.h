// Tweens: the functions that start tweens on the current World (its TweenService), and the
// calls that find running ones by id or target. They are static entry points with no World at
// hand, so they ask World::Current(); code holding its World may use its TweenService directly.
//
//   Tweens::MoveLocalTo(ship, {0, 2, 0}, 0.5f).SetEase(Ease::OutCubic);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::ScaleTo(sprite, S * punchStr, 0.15f)).Append(Tweens::ScaleTo(sprite, S, 0.05f));
//   Tweens::ShakePosition(rig, 10.0f, 0.3f, 20).SetId("dashShake");
//   if (!Tweens::IsTweening("dashShake")) ...
//
// Transform tweens take the object whose placement they change; the tween dies with it.
// Positions and rotations come world (MoveTo, RotateTo) and local (MoveLocalTo, RotateLocalTo);
// rotations are Euler degrees run without wrapping, so a turn to 405 turns 405 degrees.
// Punches and shakes work on local values and end where they began (Vibration.h explains
// vibrato, elasticity and randomness); they run linearly unless given an easing.
// Any other value (a colour, an opacity, an anchored position or size of an interface
// rectangle, a camera zoom) goes through a getter and a setter; the optional `target` is what
// the tween dies with and what KillTarget finds. The shortcuts at the end take the engine's
// drawables and interface elements directly (a sprite's or image's `color`, a canvas group's
// `alpha`, a rectangle's `anchoredPosition` and `sizeDelta`).
//
// Bad input never crashes: a tween on a missing or destroyed object logs a warning and returns
// an inactive handle, on which every call does nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/base/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenService.h"

namespace rr {

class GameObject;
class Object;

/// How a path tween reads its points (TweenPath.h explains the kinds).
struct PathOptions {
  PathType type = PathType::CatmullRom;
  int resolution = 10;  // length-table samples per segment
  bool local = false;   // points in the parent's space (local position) instead of the world
};

namespace Tweens {

/// The tween service of the current World.
TweenService& Service();

// Transforms.
Tween MoveTo(GameObject* obj, Vector3 to, float seconds);
Tween MoveXTo(GameObject* obj, float x, float seconds);
Tween MoveYTo(GameObject* obj, float y, float seconds);
Tween MoveLocalTo(GameObject* obj, Vector3 to, float seconds);
Tween MoveLocalXTo(GameObject* obj, float x, float seconds);
Tween MoveLocalYTo(GameObject* obj, float y, float seconds);
Tween ScaleTo(GameObject* obj, Vector3 to, float seconds);
Tween ScaleTo(GameObject* obj, float uniform, float seconds);
Tween ScaleXTo(GameObject* obj, float x, float seconds);
Tween ScaleYTo(GameObject* obj, float y, float seconds);
/// World Euler degrees.
Tween RotateTo(GameObject* obj, Vector3 euler, float seconds);
Tween RotateLocalTo(GameObject* obj, Vector3 euler, float seconds);

// Punches and shakes (local position, local scale, local Euler degrees).
Tween PunchPosition(GameObject* obj, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(GameObject* obj, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(GameObject* obj, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
/// `strength` on x and y (a float) or per axis; `randomness` in degrees (0..180); `snapping`
/// rounds the values to whole units.
Tween ShakePosition(GameObject* obj, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(GameObject* obj, float seconds, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(GameObject* obj, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
/// `strength` in degrees per axis (a 2D turn: {0, 0, degrees}).
Tween ShakeRotation(GameObject* obj, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);

// Paths from where the object is now through `points`.
Tween MovePath(GameObject* obj, const std::vector<Vector3>& points, float seconds, PathOptions options = {});
/// At `speed` units per second along the path (its duration is the length over the speed).
Tween MovePathAtSpeed(GameObject* obj, const std::vector<Vector3>& points, float speed, PathOptions options = {});

// Any value through a getter and a setter.
Tween FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
Tween Vector2To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                float seconds);
Tween Vector3To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float seconds);
Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);
/// The alpha of a colour only (red, green and blue stay as they are each step).
Tween FadeTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float seconds);
/// An opacity kept as a plain number (a group's alpha).
Tween FadeTo(Object* target, std::function<float()> get, std::function<void(float)> set, float alpha, float seconds);
Tween AnchorPosTo(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float seconds);
Tween SizeTo(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
             float seconds);

// Sequences and timed calls.
Sequence NewSequence();
/// Calls `f` after `seconds` (a sequence of one interval and one callback). It has no target:
/// one whose `f` touches a component is started with that component's DelayedCall instead.
Tween DelayedCall(float seconds, std::function<void()> f);

// Running tweens (tweens inside sequences included); the counts say how many matched.
int Kill(const TweenId& id, bool complete = false);
int KillTarget(const Object* target, bool complete = false);
int Complete(const TweenId& id);
int CompleteTarget(const Object* target);
bool IsTweening(const TweenId& id);
bool IsTweeningTarget(const Object* target);

// Defaults for tweens created from now on.
void SetDefaultEase(Easing ease);
const Easing& DefaultEase();
void SetDefaultRealtime(bool on);

/// Logs the missing-object warning and returns an inactive handle.
Tween MissingTarget();

namespace detail {
// Read and write a member that a class keeps either as a public field (`color`) or behind an
// accessor pair (`color()` / `SetColor(...)`).
template <class T>
Color GetColor(T* o) {
  if constexpr (requires { o->color(); }) return o->color();
  else return o->color;
}
template <class T>
void SetColor(T* o, Color v) {
  if constexpr (requires { o->SetColor(v); }) o->SetColor(v);
  else o->color = v;
}
template <class T>
Vector2 GetAnchored(T* o) {
  if constexpr (requires { o->anchoredPosition(); }) return o->anchoredPosition();
  else return o->anchoredPosition;
}
template <class T>
void SetAnchored(T* o, Vector2 v) {
  if constexpr (requires { o->SetAnchoredPosition(v); }) o->SetAnchoredPosition(v);
  else o->anchoredPosition = v;
}
template <class T>
Vector2 GetSizeDelta(T* o) {
  if constexpr (requires { o->sizeDelta(); }) return o->sizeDelta();
  else return o->sizeDelta;
}
template <class T>
void SetSizeDelta(T* o, Vector2 v) {
  if constexpr (requires { o->SetSizeDelta(v); }) o->SetSizeDelta(v);
  else o->sizeDelta = v;
}
}  // namespace detail

// Shortcuts for the engine's drawables and interface elements: any class with a `color`, an
// `alpha` (a canvas group), an `anchoredPosition` or a `sizeDelta`, kept as a public field or
// behind accessors (`color()` / `SetColor(...)` and so on). The object is the target.
template <class T>
Tween ColorTo(T* c, Color to, float seconds) {
  if (!c) return MissingTarget();
  return ColorTo(c, [c] { return detail::GetColor(c); }, [c](Color v) { detail::SetColor(c, v); }, to, seconds);
}
/// The alpha of the colour, or of a plain `alpha` field (a canvas group).
template <class T>
Tween FadeTo(T* c, float alpha, float seconds) {
  if (!c) return MissingTarget();
  if constexpr (requires { c->alpha = 1.0f; }) {
    return FloatTo(c, [c] { return static_cast<float>(c->alpha); }, [c](float v) { c->alpha = v; }, alpha, seconds);
  } else {
    return FadeTo(c, std::function<Color()>([c] { return detail::GetColor(c); }),
                  [c](Color v) { detail::SetColor(c, v); }, alpha, seconds);
  }
}
template <class T>
Tween AnchorPosTo(T* r, Vector2 to, float seconds) {
  if (!r) return MissingTarget();
  return AnchorPosTo(r, [r] { return detail::GetAnchored(r); }, [r](Vector2 v) { detail::SetAnchored(r, v); }, to,
                     seconds);
}
template <class T>
Tween SizeTo(T* r, Vector2 to, float seconds) {
  if (!r) return MissingTarget();
  return SizeTo(r, [r] { return detail::GetSizeDelta(r); }, [r](Vector2 v) { detail::SetSizeDelta(r, v); }, to,
                seconds);
}

}  // namespace Tweens
}  // namespace rr
