/*
 * Turns the free-standing tween calls into requests to the current World's TweenService. Transform
 * calls pass the object, a property and sometimes an axis mask; punches, shakes and paths first
 * build their way-points or path and then hand those over. Calls for other values are reduced to
 * one to four floats with a getter and a setter, and end in the service's Custom. No state is kept
 * here: defaults, running tweens and the refusal of bad objects belong to the service.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/tween/Vibration.h"
#include "platform/core/World.h"

namespace rr::Tweens {

namespace {
// Bits of the axes mask that Property takes: bit 0 is x, bit 1 is y.
constexpr uint8_t kX = 0b001, kY = 0b010;

// `to` points at a parameter or local array of the calling function, so it is valid only until
// this call returns.
Tween Floats(Object* target, int dims, std::function<void(float*)> get, std::function<void(const float*)> set,
             const float* to, float seconds) {
  return Service().Custom(target, dims, std::move(get), std::move(set), to, seconds);
}

// The start is read in the same space the points are given in. Mixing them would make the path of
// a child object begin at the wrong place. A null object starts at the origin, but both callers
// turn null away first.
TweenPath PathFrom(GameObject* obj, const std::vector<Vector3>& points, const PathOptions& o) {
  Vector3 start = obj ? (o.local ? obj->transform().localPosition() : obj->transform().position()) : Vector3{};
  return TweenPath(start, points, o.type, o.resolution);
}
}  // namespace

// Looked up anew on each call, so a call made after the current World changes reaches the new
// World's service.
TweenService& Service() { return World::Current().Service<TweenService>(); }

// The header's shortcuts return this for a null object before they build lambdas that would
// dereference it.
Tween MissingTarget() {
  Log::Warning("Tween on a missing object: ignored");
  return {};
}

Tween MoveTo(GameObject* obj, Vector3 to, float seconds) {
  return Service().Property(obj, TweenProperty::Position, to, seconds);
}
// The zeros are fillers, not destinations: the mask keeps y and z out of the tween. MoveXTo(obj,
// 5, 1) passes {5, 0, 0} with mask 0b001, so only x heads for 5.
Tween MoveXTo(GameObject* obj, float x, float seconds) {
  return Service().Property(obj, TweenProperty::Position, {x, 0, 0}, seconds, kX);
}
Tween MoveYTo(GameObject* obj, float y, float seconds) {
  return Service().Property(obj, TweenProperty::Position, {0, y, 0}, seconds, kY);
}
Tween MoveLocalTo(GameObject* obj, Vector3 to, float seconds) {
  return Service().Property(obj, TweenProperty::LocalPosition, to, seconds);
}
Tween MoveLocalXTo(GameObject* obj, float x, float seconds) {
  return Service().Property(obj, TweenProperty::LocalPosition, {x, 0, 0}, seconds, kX);
}
Tween MoveLocalYTo(GameObject* obj, float y, float seconds) {
  return Service().Property(obj, TweenProperty::LocalPosition, {0, y, 0}, seconds, kY);
}
Tween ScaleTo(GameObject* obj, Vector3 to, float seconds) {
  return Service().Property(obj, TweenProperty::LocalScale, to, seconds);
}
// The one factor goes to z as well: 2 becomes {2, 2, 2}.
Tween ScaleTo(GameObject* obj, float uniform, float seconds) {
  return Service().Property(obj, TweenProperty::LocalScale, {uniform, uniform, uniform}, seconds);
}
Tween ScaleXTo(GameObject* obj, float x, float seconds) {
  return Service().Property(obj, TweenProperty::LocalScale, {x, 0, 0}, seconds, kX);
}
Tween ScaleYTo(GameObject* obj, float y, float seconds) {
  return Service().Property(obj, TweenProperty::LocalScale, {0, y, 0}, seconds, kY);
}
Tween RotateTo(GameObject* obj, Vector3 euler, float seconds) {
  return Service().Property(obj, TweenProperty::Rotation, euler, seconds);
}
Tween RotateLocalTo(GameObject* obj, Vector3 euler, float seconds) {
  return Service().Property(obj, TweenProperty::LocalRotation, euler, seconds);
}

Tween PunchPosition(GameObject* obj, Vector3 punch, float seconds, int vibrato, float elasticity) {
  return Service().Vibrate(obj, TweenProperty::LocalPosition, Vibration::Punch(punch, vibrato, elasticity), seconds,
                           false);
}
Tween PunchScale(GameObject* obj, Vector3 punch, float seconds, int vibrato, float elasticity) {
  return Service().Vibrate(obj, TweenProperty::LocalScale, Vibration::Punch(punch, vibrato, elasticity), seconds,
                           false);
}
Tween PunchRotation(GameObject* obj, Vector3 punch, float seconds, int vibrato, float elasticity) {
  return Service().Vibrate(obj, TweenProperty::LocalRotation, Vibration::Punch(punch, vibrato, elasticity), seconds,
                           false);
}
Tween ShakePosition(GameObject* obj, float seconds, Vector3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // A null or dying object is passed on with no way-points, so the service answers for it and no
  // shake is generated in vain. The null test must come first, since the second test reads the
  // object.
  if (!obj || obj->destroyPending()) return Service().Vibrate(obj, TweenProperty::LocalPosition, {}, seconds, false);
  return Service().Vibrate(obj, TweenProperty::LocalPosition,
                           Vibration::Shake(strength, vibrato, randomness, fadeOut), seconds, snapping);
}
Tween ShakePosition(GameObject* obj, float seconds, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // A strength of 0.3 becomes {0.3, 0.3, 0}, which leaves z out of the shake. The explicit Vector3
  // selects the other overload; passing the float on would call this function again without end.
  return ShakePosition(obj, seconds, Vector3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}
Tween ShakeScale(GameObject* obj, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!obj || obj->destroyPending()) return Service().Vibrate(obj, TweenProperty::LocalScale, {}, seconds, false);
  return Service().Vibrate(obj, TweenProperty::LocalScale, Vibration::Shake(strength, vibrato, randomness, fadeOut),
                           seconds, false);
}
Tween ShakeRotation(GameObject* obj, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  if (!obj || obj->destroyPending()) return Service().Vibrate(obj, TweenProperty::LocalRotation, {}, seconds, false);
  return Service().Vibrate(obj, TweenProperty::LocalRotation,
                           Vibration::Shake(strength, vibrato, randomness, fadeOut), seconds, false);
}

Tween MovePath(GameObject* obj, const std::vector<Vector3>& points, float seconds, PathOptions options) {
  // Tested before PathFrom, which would read the transform of an object about to be destroyed.
  if (!obj || obj->destroyPending()) return Service().Path(obj, options.local, {}, 0.0f);
  // The service takes negative seconds as a speed, so -2 passed through would mean 2 units per
  // second. Negative and NaN durations become 0 instead.
  return Service().Path(obj, options.local, PathFrom(obj, points, options), seconds > 0.0f ? seconds : 0.0f);
}

Tween MovePathAtSpeed(GameObject* obj, const std::vector<Vector3>& points, float speed, PathOptions options) {
  if (!obj || obj->destroyPending()) return Service().Path(obj, options.local, {}, 0.0f);
  // Written as a negation so that NaN is caught along with zero and negative speeds.
  if (!(speed > 0.0f)) {
    Log::Warning("Tween.MovePathAtSpeed: the speed must be above 0; the path is run at once");
    return Service().Path(obj, options.local, PathFrom(obj, points, options), 0.0f);
  }
  // The minus sign marks the value as a speed: 5 is sent as -5, and a path 20 units long then
  // takes 4 seconds.
  return Service().Path(obj, options.local, PathFrom(obj, points, options), -speed);
}

Tween FloatTo(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  // A lambda around an empty function is not itself empty, so the service could not tell that one
  // is missing, and calling it would throw. Both are therefore passed as null if either is empty.
  if (!get || !set) return Floats(target, 1, nullptr, nullptr, &to, seconds);
  return Floats(
      target, 1, [g = std::move(get)](float* v) { v[0] = g(); }, [s = std::move(set)](const float* v) { s(v[0]); },
      &to, seconds);
}

Tween Vector2To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                float seconds) {
  float t[2] = {to.x, to.y};
  if (!get || !set) return Floats(target, 2, nullptr, nullptr, t, seconds);
  return Floats(
      target, 2,
      [g = std::move(get)](float* v) {
        // One getter call supplies both components, so they belong to the same reading.
        Vector2 c = g();
        v[0] = c.x;
        v[1] = c.y;
      },
      [s = std::move(set)](const float* v) { s({v[0], v[1]}); }, t, seconds);
}

Tween Vector3To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                float seconds) {
  float t[3] = {to.x, to.y, to.z};
  if (!get || !set) return Floats(target, 3, nullptr, nullptr, t, seconds);
  return Floats(
      target, 3,
      [g = std::move(get)](float* v) {
        Vector3 c = g();
        v[0] = c.x;
        v[1] = c.y;
        v[2] = c.z;
      },
      [s = std::move(set)](const float* v) { s({v[0], v[1], v[2]}); }, t, seconds);
}

Tween ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds) {
  float t[4] = {to.r, to.g, to.b, to.a};
  if (!get || !set) return Floats(target, 4, nullptr, nullptr, t, seconds);
  return Floats(
      target, 4,
      [g = std::move(get)](float* v) {
        Color c = g();
        v[0] = c.r;
        v[1] = c.g;
        v[2] = c.b;
        v[3] = c.a;
      },
      [s = std::move(set)](const float* v) { s({v[0], v[1], v[2], v[3]}); }, t, seconds);
}

// Runs as a single float, the alpha, rather than as a four-float colour tween, which would also
// write back red, green and blue from its own values.
Tween FadeTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha, float seconds) {
  if (!get || !set) return Floats(target, 1, nullptr, nullptr, &alpha, seconds);
  // The getter serves both the start alpha and the current colour the new alpha goes into.
  auto shared = std::make_shared<std::function<Color()>>(std::move(get));
  // Each write fetches the colour again and replaces just its alpha. If other code turns a sprite
  // red halfway through a fade, the next step writes red with the faded alpha. The shared pointer
  // lets both lambdas, and any copies of them, use one getter, which could not be moved into two
  // places.
  return Floats(
      target, 1, [shared](float* v) { v[0] = (*shared)().a; },
      [shared, s = std::move(set)](const float* v) { s((*shared)().WithAlpha(v[0])); }, &alpha, seconds);
}

Tween FadeTo(Object* target, std::function<float()> get, std::function<void(float)> set, float alpha, float seconds) {
  return FloatTo(target, std::move(get), std::move(set), alpha, seconds);
}

Tween AnchorPosTo(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                  float seconds) {
  return Vector2To(target, std::move(get), std::move(set), to, seconds);
}

Tween SizeTo(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
             float seconds) {
  return Vector2To(target, std::move(get), std::move(set), to, seconds);
}

Sequence NewSequence() { return Service().NewSequence(); }

// The service is fetched once, so the default and the call concern the same World. The realtime
// default is read now; changing it later does not affect this call.
Tween DelayedCall(float seconds, std::function<void()> f) {
  TweenService& service = Service();
  return service.DelayedCall(seconds, std::move(f), service.defaultRealtime());
}

int Kill(const TweenId& id, bool complete) { return Service().Kill(id, complete); }
int KillTarget(const Object* target, bool complete) { return Service().KillTarget(target, complete); }
// The service carries this out as Kill with complete set, so the count is that of Kill(id, true).
int Complete(const TweenId& id) { return Service().Complete(id); }
int CompleteTarget(const Object* target) { return Service().CompleteTarget(target); }
bool IsTweening(const TweenId& id) { return Service().IsTweening(id); }
bool IsTweeningTarget(const Object* target) { return Service().IsTweeningTarget(target); }

// Stored in the current World's service, so the default does not carry over to another World.
void SetDefaultEase(Easing ease) { Service().SetDefaultEase(std::move(ease)); }
// The reference is to the service's own member: it shows later SetDefaultEase calls and must not
// be kept beyond the life of that service.
const Easing& DefaultEase() { return Service().defaultEase(); }
void SetDefaultRealtime(bool on) { Service().SetDefaultRealtime(on); }

}  // namespace rr::Tweens
