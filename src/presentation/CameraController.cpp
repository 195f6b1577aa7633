#include "presentation/CameraController.h"

#include <cmath>

#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "presentation/MotionComfort.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"

namespace rr {

namespace {

/// `v` shortened to at most `length` (in x and y; z = 0).
Vector3 ClampLength(Vector3 v, float length) {
  // For example {3, 4} limited to 2 has magnitude 5 and becomes {1.2, 1.6}. The test for zero
  // keeps a negative limit from causing a division by zero.
  Vector3 flat{v.x, v.y, 0};
  float m = flat.magnitude();
  if (m <= length || m == 0.0f) return flat;
  return flat * (length / m);
}

bool IsZero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

/// The camera file's numbers are authored freely; this only keeps out the absurd.
constexpr float kMostAuthored = 10000;  // world units, units per second, degrees
constexpr int kMostVibrato = 10000;     // shakes

}  // namespace

// Each value is read into the field that holds its default. Numbers may be negative here, as the
// map limits and offsets need; only the shake count starts at 0.
void CameraController::ApplyAuthored(const std::string& path) {
  const TuningFile f = TuningFile::Load(path);
  auto number = [&](const char* key, float& out) { f.Number("", key, -kMostAuthored, kMostAuthored, out); };
  number("zoomSpeed", zoomSpeed);
  f.Curve("", "moveSpeedCurve", moveSpeedCurve);
  f.Curve("", "playerFollowCurve", playerFollowCurve);
  f.Curve("", "scaleShakeCurve", scaleShakeCurve);
  f.Curve("", "rotationShakeCurve", rotationShakeCurve);
  number("distanceToPlayer", distanceToPlayer);
  number("moveSpeedBase", moveSpeedBase);
  number("moveSpeedMax", moveSpeedMax);
  number("additionalMovementMoveSpeed", additionalMovementMoveSpeed);
  number("overworldReturnSpeed", overworldReturnSpeed);
  number("dragThreshold", dragThreshold);
  number("minX", minX);
  number("maxX", maxX);
  number("minY", minY);
  number("maxY", maxY);
  number("rotationSpeed", rotationSpeed);
  number("dashShakeStrength", dashShakeStrength);
  f.Whole("", "dashShakeVibrato", 0, kMostVibrato, dashShakeVibrato);
  number("dashShakeRandomness", dashShakeRandomness);
  number("dashTargetScale", dashTargetScale);
  number("targetSpeed", targetSpeed);
  f.Pair("", "levelLoadingRandomness", -kMostAuthored, kMostAuthored, levelLoadingRandomness);
}

// ---- Modes -------------------------------------------------------------------------------

void CameraController::SetCombatMode() { cameraType = CameraType::Combat; }

// Only a reference is kept, and OnUpdate checks it each frame; without a target the rig stays
// where it is.
void CameraController::SetTargetMode(GameObject* target) {
  _target = target;
  cameraType = CameraType::Target;
}

GameObject* CameraController::target() const { return _target.get(); }

// ---- Punches, tilts, hit-stop ------------------------------------------------------------

// With reduced motion (MotionComfort) the punches, tilts and shakes of the fight do nothing;
// zooms that frame the scene (the "ZoomCamera" move, the map's module camera) still run.

void CameraController::SetTargetScale(float scale) {
  if (MotionComfort::CameraMotion(world())) _scaleTarget = scale;
}

void CameraController::SetTargetScale(float scale, float seconds) {
  if (!MotionComfort::CameraMotion(world())) return;
  _scaleTarget = scale;
  DelayedCall(seconds, [this] { _scaleTarget = 1; });
}

void CameraController::SetRotation(float degrees, float seconds) {
  if (!MotionComfort::CameraMotion(world())) return;
  _rotationTarget = degrees;
  DelayedCall(seconds, [this] { _rotationTarget = 0; });
}

// The end is timed in real time, since a timer in game time would be stretched by the very
// slowdown it is meant to end. The counter tells OnDestroy whether a freeze is still open.
void CameraController::Freeze(float seconds) {
  world().time().timeScale = FREEZE_TIME_SCALE;
  ++_freezesRunning;
  DelayedCall(
      seconds,
      [this] {
        --_freezesRunning;
        EndFreeze();
      },
      /*realtime=*/true);
}

// Picks the time scale by the game state at the moment the freeze ends, because the hit that
// caused it may also have ended the fight.
void CameraController::EndFreeze() {
  switch (CurrentGameState(world())) {
    case GameState::Active:
      world().time().timeScale = 1;
      break;
    case GameState::Inactive: {
      // A lost fight waiting for its revive offer stays stopped; the won sequence runs on.
      const PlayerHP* hp = nullptr;
      if (GameObject* ship = world().FindWithTag("Player")) hp = ship->GetComponent<PlayerHP>();
      // A ship at 0 hp that has not revived gives scale 0; one that has already revived, or has hp
      // left, gives 1. With no ship found the result is 1 as well.
      const bool lostAwaitingRevive = hp && hp->hp <= 0 && !hp->HasRevived();
      world().time().timeScale = lostAwaitingRevive ? 0.0f : 1.0f;
      break;
    }
    // A paused game keeps the time scale it has, so the end of a hit-stop does not set it running.
    case GameState::Paused:
      break;
  }
}

// ---- Answers to the fight ----------------------------------------------------------------

void CameraController::PlayerTookDamage(Vector3 playerPosition) {
  Freeze(HIT_FREEZE);
  if (MotionComfort::CameraMotion(world())) _additionalMovement = ClampLength(playerPosition, HIT_NUDGE_MAX);
  DelayedCall(0, [this] { _additionalMovement = {}; }, /*realtime=*/true);
  SetTargetScale(HIT_SCALE, HIT_SCALE_TIME);
  Shake();
}

void CameraController::BossHpBurst(float hpDiff) {
  SetTargetScale(scaleShakeCurve.Evaluate(hpDiff), BURST_TIME);
  const float r = rotationShakeCurve.Evaluate(hpDiff);
  // The tilt varies by a third either way but keeps the curve's sign: 6 degrees gives something
  // from 4 to 8.
  SetRotation(r + Random::Range(-r / 3, r / 3), BURST_TIME);
}

void CameraController::Shake() {
  if (!MotionComfort::CameraMotion(world())) return;
  if (childCamera && Tweens::IsTweeningTarget(&childCamera->gameObject())) return;
  Own(Tweens::ShakePosition(&gameObject(), SHAKE_TIME, SHAKE_STRENGTH, /*vibrato=*/1, /*randomness=*/1,
                            /*snapping=*/false, /*fadeOut=*/true));
}

void CameraController::DashStart() {
  SetTargetScale(dashTargetScale);
  DashShake();
}

void CameraController::DashStop() {
  _scaleTarget = 1;
  ShakeStop();
}

void CameraController::DashShake() {
  if (!MotionComfort::CameraMotion(world()) || Tweens::IsTweening(DASH_SHAKE_ID)) return;
  Own(Tweens::ShakePosition(&gameObject(), DASH_SHAKE_TIME, dashShakeStrength, dashShakeVibrato, dashShakeRandomness,
                            /*snapping=*/false, /*fadeOut=*/true))
      .SetId(DASH_SHAKE_ID);
}

// Killing the shake can leave the rig off centre, so a short move takes it back to the position
// stored in OnStart.
void CameraController::ShakeStop() {
  Tweens::Kill(DASH_SHAKE_ID);
  Own(Tweens::MoveTo(&gameObject(), _originPosition, SHAKE_STOP_TIME));
}

// ---- Offsets -----------------------------------------------------------------------------

void CameraController::AnimateOffset(Vector2 to) {
  Tweens::Kill(OFFSET_ANIMATION_ID);  // a newer offset wins over one still running
  // The duration grows with the distance still to go, so long and short slides keep the same
  // average pace. It is measured from the current offset, which after an interrupted slide lies
  // somewhere between the two ends.
  const float seconds = (to - cameraOffset).magnitude() * OFFSET_SECONDS_PER_UNIT;
  // The child camera's object is named as the target so that Shake can notice the slide; without a
  // child the controller itself stands in.
  Object* target = childCamera ? static_cast<Object*>(&childCamera->gameObject()) : this;
  Own(Tweens::Vector2To(
          target, [this] { return cameraOffset; }, [this](Vector2 v) { cameraOffset = v; }, to, seconds))
      .SetEase(Ease::OutCubic)
      .SetId(OFFSET_ANIMATION_ID);
}

void CameraController::ApplyOffset(Vector2 offset) { AnimateOffset(offset); }

void CameraController::ReturnOffset() {
  // The threshold is for a squared length, so offsets within 0.00001 units count as already home
  // and start no tween.
  if ((cameraOffset - _initialOffset).sqrMagnitude() < 1e-10f) return;
  AnimateOffset(_initialOffset);
}

// The offset jumps at once, while the scale is only a target that OnUpdate eases toward.
void CameraController::ModuleSelectCamera(float scale, Vector2 offset) {
  _scaleTarget = scale;
  cameraOffset = offset;
}

// ---- The map drag ------------------------------------------------------------------------

void CameraController::SetStateFollowing() {
  _cameraState = CameraState::Following;
  if (auto* map = Find<MapScrollSource>()) map->ShowCentreButton(false);
}

void CameraController::SetStateDragging() {
  // Called for each moved touch, so the early return keeps the centre button from being shown
  // again and again.
  if (_cameraState == CameraState::Dragging) return;
  _cameraState = CameraState::Dragging;
  if (auto* map = Find<MapScrollSource>()) map->ShowCentreButton(true);
}

void CameraController::SetTouches(const std::vector<CameraTouch>& touches) { _touches = touches; }

// Blends between the view corners stored in OnStart, so later moves of the rig do not change the
// result. With corners at x = -8 and 8, a viewport x of 0.75 gives 0.25 * -8 + 0.75 * 8 = 4.
Vector3 CameraController::ViewportToWorldPoint(Vector3 v) const {
  return {(1 - v.x) * _lowerBound.x + v.x * _upperBound.x, (1 - v.y) * _lowerBound.y + v.y * _upperBound.y, 0};
}

// `factor` is the share of the remaining way covered by this call: 0 stays put, 1 lands on the
// player. Callers clamp it, so a long frame cannot overshoot.
void CameraController::FollowCursor(float factor) {
  if (!_overworldPlayer) return;
  const Vector3 cursor = _overworldPlayer->transform().position();
  Transform& rig = transform();
  rig.SetPosition(Vector3::Lerp(rig.position(), {cursor.x, cursor.y, RIG_Z}, factor));
}

void CameraController::DragStep(float dt) {
  MapScrollSource* map = Find<MapScrollSource>();
  if (!map) return;
  // When the map cannot scroll, touches are ignored, and the rig returns to the player only on
  // screens 1 and 2.
  if (!map->CanScroll()) {
    const int screen = map->CurrentScreen();
    if (screen == 1 || screen == 2) FollowCursor(Mathf::Clamp01(overworldReturnSpeed * dt));
    return;
  }
  if (map->LevelTwoUncompleted()) return;
  if (_touches.size() == 1) {
    const CameraTouch& touch = _touches.front();
    if (!childCamera) return;
    // The touch is converted through the camera as it stands now, after earlier drag steps have
    // moved it, so it can be compared with the stored start point.
    const Vector3 world = childCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    if (touch.phase == CameraTouch::Phase::Began) {
      _touchStart = world;
    } else if (touch.phase == CameraTouch::Phase::Moved) {
      // Movement below the threshold is taken as a trembling finger, so a tap does not switch to
      // dragging.
      if (touch.deltaPosition.magnitude() < dragThreshold) return;
      SetStateDragging();
      const Vector3 rig = transform().position();
      // Moves the rig opposite to the finger so that the grabbed point stays under it: grabbed at
      // x = 2, now at 5, the rig goes 3 units left. The limits then hold it within the map.
      transform().SetPosition({Mathf::Clamp(_touchStart.x - world.x + rig.x, minX, maxX),
                               Mathf::Clamp(_touchStart.y - world.y + rig.y, minY, maxY), RIG_Z});
    }
    return;
  }
  // After a drag the rig stays where it was left, until SetStateFollowing lets it follow the
  // player again.
  if (_touches.empty() && _cameraState == CameraState::Following)
    FollowCursor(Mathf::Clamp01(overworldReturnSpeed * dt));
}

// ---- Lifecycle ---------------------------------------------------------------------------

void CameraController::OnCreate() {
  // A controller that does not get the instance stops here, before registering, so the interfaces
  // keep pointing to the one that did.
  if (!ClaimInstance()) return;
  RegisterAs<CameraControl>();
  RegisterAs<CameraHitShakes>();
  if (!childCamera)
    for (GameObject* child : gameObject().children())
      if (Camera* cam = child->GetComponentInChildren<Camera>(true)) {
        childCamera = cam;
        break;
      }
  if (!childCamera) Log::Warning("CameraController on \"" + gameObject().name() + "\": no camera among its children");
  // The loading sequence leaves the child camera where it was placed; the other modes start with
  // the offset applied.
  if (cameraType != CameraType::LevelLoadSequence && childCamera)
    childCamera->transform().SetLocalPosition({cameraOffset.x, cameraOffset.y, 0});
}

void CameraController::OnStart() {
  const Camera* main = nullptr;
  if (auto* graphics = Find<Graphics>()) main = graphics->mainCamera();
  if (!main) main = childCamera.get();
  if (main) {
    _lowerBound = main->ViewportToWorldPoint({0, 0, 0});
    _upperBound = main->ViewportToWorldPoint({1, 1, 1});
  }
  // Stored before the overworld branch moves the rig. ShakeStop uses it as the place to return to.
  _originPosition = transform().position();
  GameObject* player = world().FindWithTag("Player");
  if (cameraType == CameraType::Overworld) {
    _overworldPlayer = player;
    if (player) {
      const Vector3 p = player->transform().position();
      transform().SetPosition({p.x + cameraOffset.x, p.y + cameraOffset.y, RIG_Z});
    }
  } else if (cameraType == CameraType::Combat) {
    if (player) _playerMovement = player->GetComponent<PlayerMovement>();
  }
  // Remembered as the home value for ReturnOffset.
  _initialOffset = cameraOffset;
}

// The count is above 0 only while a freeze has yet to end, so in other cases the time scale is
// left as it is.
void CameraController::OnDestroy() {
  // A hit-stop cut short by a scene switch must not leave the next scene in slow motion.
  if (_freezesRunning > 0) world().time().timeScale = 1;
}

void CameraController::OnUpdate() {
  const float dt = Time::deltaTime();
  Transform& rig = transform();

  // 1-2. The rendering camera: offset and the pixel-perfect zoom.
  if (childCamera) {
    // Set anew each frame in these two modes, so changes to `cameraOffset`, by a slide or
    // directly, show without further calls.
    if (cameraType == CameraType::Combat || cameraType == CameraType::Overworld)
      childCamera->transform().SetLocalPosition({cameraOffset.x, cameraOffset.y, 0});
    // Uses the scale from the end of the last update, as the easing comes below.
    childCamera->pixelsPerUnit = Camera::PixelsPerUnit(zoom, _scale);
  }

  // 3. Punch scale and tilt.
  if (std::fabs(_scale - _scaleTarget) > SCALE_SNAP)
    _scale = Mathf::Lerp(_scale, _scaleTarget, dt * zoomSpeed);
  else
    _scale = _scaleTarget;
  // The tilt is read on the side of the target it is nearest, so easing back never spins the
  // long way round.
  _rotationCurrent = _rotationTarget + Mathf::DeltaAngle(_rotationTarget, rig.eulerAngles().z);
  // With a target of 0 and the rig read at 350 degrees, the current tilt counts as -10 and eases
  // 10 degrees up. Once within the snap distance the rig's rotation is no longer written.
  if (std::fabs(_rotationCurrent - _rotationTarget) > ROTATION_SNAP) {
    _rotationCurrent = Mathf::Lerp(_rotationCurrent, _rotationTarget, dt * rotationSpeed);
    Vector3 euler = rig.eulerAngles();
    rig.SetEulerAngles({euler.x, euler.y, _rotationCurrent});
  }

  // 4. The mode's step.
  switch (cameraType) {
    case CameraType::Combat:
      CombatStep(dt);
      break;
    case CameraType::Target:
      if (_target) {
        const Vector3 goal = _target->transform().position();
        const Vector3 cur = rig.position();
        // Clamped so that a slow frame lands on the target instead of passing it: a speed of 5 and
        // a 0.3 s frame give 1.5, cut to 1.
        const float f = Mathf::Clamp01(dt * targetSpeed);
        rig.SetPosition({Mathf::Lerp(cur.x, goal.x, f), Mathf::Lerp(cur.y, goal.y, f), cur.z});
      }
      break;
    case CameraType::Overworld:
      if (mobilePlatform)
        DragStep(dt);
      else
        FollowCursor(Mathf::Clamp01(dt * overworldReturnSpeed));
      break;
    case CameraType::LevelLoadSequence:
      // Each frame picks a new place around the origin instead of adding to the last one, so the
      // jitter cannot wander off.
      rig.SetPosition({Random::Range(-levelLoadingRandomness.x, levelLoadingRandomness.x),
                       Random::Range(-levelLoadingRandomness.y, levelLoadingRandomness.y), LOADING_RIG_Z});
      break;
  }
  // Touches count for one update; unless SetTouches is called again, the next one sees none.
  _touches.clear();
}

void CameraController::CombatStep(float dt) {
  // Outside an active fight the rig and the backdrop stay as they are.
  if (CurrentGameState(world()) != GameState::Active || !_playerMovement) return;
  // Movement that does not implement DashState counts as never dashing.
  const auto* dash = dynamic_cast<const DashState*>(_playerMovement.get());
  const bool dashing = dash && dash->IsDashing();
  if (dashingBackground) {
    Color c = dashingBackground->color;
    c.a = Mathf::Lerp(c.a, dashing ? 1.0f : 0.0f, dt * BACKDROP_FADE_RATE);
    dashingBackground->color = c;
  }
  if (dashing) return;  // the rig holds still under the dash shake
  if (!IsZero(_additionalMovement))
    _additionalMovement = Vector3::Lerp(_additionalMovement, {}, Mathf::Clamp01(dt * additionalMovementMoveSpeed));
  const float s = _playerMovement->normalizedSpeed;
  // The ship's speed sets how far the rig may lean from the origin toward it. With a curve value
  // of 0.5 and a distance of 2 the reach is 1, so a ship at {3, 4} gives the goal {0.6, 0.8}.
  const float reach = playerFollowCurve.Evaluate(s) * distanceToPlayer;
  Vector3 goal = ClampLength(_playerMovement->transform().position(), reach);
  goal.z = RIG_Z;
  // The same speed picks the pace between base and maximum: from 1 to 5, a curve value of 0.5
  // gives 3, which at 0.02 s per frame covers 6% of the way.
  const float rate = Mathf::Lerp(moveSpeedBase, moveSpeedMax, moveSpeedCurve.Evaluate(s));
  const float f = Mathf::Clamp01(dt * rate);
  const Vector3 cur = transform().position();
  transform().SetPosition(cur + (goal - cur) * f + _additionalMovement);
}

void CameraController::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         root.transform().SetPosition({0, 0, RIG_Z});
                         // The camera child is made before the controller is added, so that
                         // OnCreate can find it.
                         root.world().CreateObject("Main Camera", &root)->AddComponent<Camera>();
                         root.AddComponent<CameraController>()->ApplyAuthored(Paths::Asset(AUTHORED_FILE));
                       }});
}

}  // namespace rr
