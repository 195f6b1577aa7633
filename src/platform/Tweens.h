// Tweens: the functions that start tweens on the current World (its TweenService), and the
// calls that find running ones by id or target.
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
// the tween dies with and what KillTarget finds. The shortcuts at the end take any class with
// `color()`/`SetColor(Color)`, `anchoredPosition()`/`SetAnchoredPosition(Vector2)` or
// `sizeDelta()`/`SetSizeDelta(Vector2)`.
//
// Bad input never crashes: a tween on a missing or destroyed object logs a warning and returns
// an inactive handle, on which every call does nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/TweenPath.h"
#include "platform/TweenService.h"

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
/// Calls `f` after `seconds` (a sequence of one interval and one callback).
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

// Shortcuts for classes with the usual accessors (sprites, interface rectangles).
template <class T>
Tween ColorTo(T* c, Color to, float seconds) {
  if (!c) return MissingTarget();
  return ColorTo(c, [c] { return c->color(); }, [c](Color v) { c->SetColor(v); }, to, seconds);
}
template <class T>
Tween FadeTo(T* c, float alpha, float seconds) {
  if (!c) return MissingTarget();
  return FadeTo(c, std::function<Color()>([c] { return c->color(); }), [c](Color v) { c->SetColor(v); }, alpha,
                seconds);
}
template <class T>
Tween AnchorPosTo(T* r, Vector2 to, float seconds) {
  if (!r) return MissingTarget();
  return AnchorPosTo(r, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to,
                     seconds);
}
template <class T>
Tween SizeTo(T* r, Vector2 to, float seconds) {
  if (!r) return MissingTarget();
  return SizeTo(r, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, to, seconds);
}

}  // namespace Tweens
}  // namespace rr
