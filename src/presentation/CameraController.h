// CameraController: the one controller on the camera rig of a scene. It owns the rig's motion
// (follow the ship in Combat, glide to a target, follow or drag the map cursor, the jitter of
// the level-loading scene), the zoom of the rendering camera under the rig (pixels per unit =
// round(16 × zoom × _scale), the pixel-perfect rule), the punches, tilts and shakes that answer
// hits, boss bar bursts and dashes, the hit-stop (`Freeze`), and the dashing backdrop.
//
// It registers itself (SingleInstance: a second controller in a World destroys its own
// object) and under the interfaces the fight and the ship reach it by: CameraControl
// (fight/FightServices.h) and CameraHitShakes (player/PlayerHooks.h).
#pragma once

#include <string>
#include <vector>

#include "fight/FightServices.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "platform/tween/AnimationCurve.h"
#include "player/PlayerHooks.h"

namespace rr {

class Camera;
class GameObject;
class PlayerMovement;
class SpriteRenderer;

enum class CameraType { Combat = 0, Target = 1, Overworld = 2, LevelLoadSequence = 3 };
enum class CameraState { Following = 0, Dragging = 1, Zooming = 2 };

/// What the map drag asks of the map screen (the map cursor's movement and the level select),
/// which arrive with the map; found in the World, and without one the map never drags.
class MapScrollSource {
 public:
  virtual ~MapScrollSource() = default;
  /// The map screen is showing (MissionSelectMovement.CanScroll()).
  virtual bool CanScroll() const = 0;
  /// The level select's current screen (1 LoadoutInfo, 2 ModuleSwap).
  virtual int CurrentScreen() const = 0;
  /// Level 2 is still Uncompleted in the saved data: the map holds still.
  virtual bool LevelTwoUncompleted() const = 0;
  /// Shows or hides the map's centre button.
  virtual void ShowCentreButton(bool shown) = 0;
};

/// One touch as the map drag reads it (a mobile platform's input).
struct CameraTouch {
  enum class Phase { Began, Moved, Stationary, Ended };
  Phase phase = Phase::Began;
  Vector2 position;       // screen pixels
  Vector2 deltaPosition;  // screen pixels moved this frame
};

class CameraController : public SingleInstance<CameraController>,
                         public CameraControl,
                         public CameraHitShakes {
 public:
  static constexpr const char* TEMPLATE = "CameraRig";  // the rig with its rendering camera
  static constexpr const char* AUTHORED_FILE = "presentation/camera.json";  // under assets/
  static constexpr const char* ZOOM_ANIMATION_ID = "CameraZoom";
  static constexpr const char* OFFSET_ANIMATION_ID = "CameraOffset";
  static constexpr const char* DASH_SHAKE_ID = "dashShake";
  static constexpr float RIG_Z = -100;              // world z of a following rig
  static constexpr float LOADING_RIG_Z = -90;       // world z of the level-loading jitter
  static constexpr float SCALE_SNAP = 0.05f;        // punch scale difference that snaps
  static constexpr float ROTATION_SNAP = 0.05f;     // degrees of tilt difference that snaps
  static constexpr float BACKDROP_FADE_RATE = 10;   // per second, the dashing backdrop's lerp
  static constexpr float FREEZE_TIME_SCALE = 0.1f;  // time scale during a hit-stop
  static constexpr float HIT_FREEZE = 0.5f;         // seconds of real time, a hit's hit-stop
  static constexpr float HIT_NUDGE_MAX = 4;         // units, the longest hit nudge
  static constexpr float HIT_SCALE = 1.45f;         // punch scale of a hit
  static constexpr float HIT_SCALE_TIME = 0.2f;     // seconds of scaled time
  static constexpr float BURST_TIME = 0.1f;         // seconds, a burst's punch and tilt
  static constexpr float SHAKE_TIME = 0.1f;         // seconds, a hit's shake
  static constexpr float SHAKE_STRENGTH = 0.25f;    // units
  static constexpr float DASH_SHAKE_TIME = 10;      // seconds
  static constexpr float SHAKE_STOP_TIME = 0.1f;    // seconds back to the origin
  static constexpr float OFFSET_SECONDS_PER_UNIT = 0.25f;  // offset animation time per unit

  // Authored.
  Ref<Camera> childCamera;  // the rendering camera under the rig (found at creation if unset)
  Ref<SpriteRenderer> defaultBackground;
  Ref<SpriteRenderer> dashingBackground;  // fades in while the ship dashes
  CameraType cameraType = CameraType::Combat;
  float zoom = 1;       // level zoom, animated by the "ZoomCamera" move
  float zoomSpeed = 12;  // per second, easing rate of the punch scale
  Vector2 cameraOffset;  // units, local position of the rendering camera under the rig
  // follow rate (0..1) against the ship's normalised speed
  AnimationCurve moveSpeedCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  // follow reach (0..1) against the ship's normalised speed
  AnimationCurve playerFollowCurve = AnimationCurve::Linear({{0, 0.3f}, {1, 1}});
  // punch scale against the burst size (fraction of the bar)
  AnimationCurve scaleShakeCurve = AnimationCurve::Linear({{0, 1.02f}, {0.25f, 1.12f}});
  // degrees of tilt against the burst size (fraction of the bar)
  AnimationCurve rotationShakeCurve = AnimationCurve::Linear({{0, 1}, {0.25f, 5}});
  float distanceToPlayer = 2;         // units, the farthest follow at full reach
  float moveSpeedBase = 2;            // per second, follow rate at curve value 0
  float moveSpeedMax = 6;             // per second, follow rate at curve value 1
  float additionalMovementMoveSpeed = 12;  // per second, decay rate of the nudge
  float overworldReturnSpeed = 3;          // per second, map follow rate
  float dragThreshold = 2;                 // pixels per frame, the smallest drag
  float maxXDrag = 0;                      // not read
  float minX = -50, maxX = 50, minY = -50, maxY = 50;  // units, limits of a dragged rig
  float rotationSpeed = 14;                // per second, easing rate of the tilt
  float dashShakeStrength = 0.1f;          // units
  int dashShakeVibrato = 20;
  float dashShakeRandomness = 90;          // degrees
  float dashTargetScale = 1.1f;            // punch scale while dashing
  float targetSpeed = 3;                   // per second, glide rate in Target mode
  Vector2 levelLoadingRandomness{0.1f, 0.1f};  // units, jitter range of the level-loading mode
  bool mobilePlatform = false;  // the map drags under touches instead of following the cursor

  // Modes.
  void SetCombatMode() override;
  void SetTargetMode(GameObject* target) override;

  // Punches, tilts and the hit-stop.
  void SetTargetScale(float scale);
  void SetTargetScale(float scale, float seconds) override;
  void SetRotation(float degrees, float seconds) override;
  void Freeze(float seconds) override;

  // Answers to the fight.
  void PlayerTookDamage(Vector3 playerPosition) override;
  void BossHpBurst(float hpDiff) override;
  void Shake();
  void DashStart();
  void DashStop();
  void DashShake();
  void ShakeStop();

  // Offsets (map nodes, the map screen).
  void ApplyOffset(Vector2 offset);
  void ReturnOffset();
  void ModuleSelectCamera(float scale, Vector2 offset);

  // The map drag.
  void SetStateFollowing();
  void SetStateDragging();
  /// The map drag step with this frame's touches (a mobile platform's input feeds it).
  void SetTouches(const std::vector<CameraTouch>& touches);

  /// (1 − v) × lower bound + v × upper bound per axis, z = 0 (the bounds taken at start).
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  // The zoom the "ZoomCamera" move animates.
  float GetZoom() const override { return zoom; }
  void SetZoom(float z) override { zoom = z; }
  Object* ZoomTarget() override { return this; }

  // State, for the HUD and tests.
  float scale() const { return _scale; }
  float scaleTarget() const { return _scaleTarget; }
  float rotationTarget() const { return _rotationTarget; }
  Vector3 additionalMovement() const { return _additionalMovement; }
  CameraState cameraState() const { return _cameraState; }
  Vector3 originPosition() const { return _originPosition; }
  Vector2 initialOffset() const { return _initialOffset; }
  GameObject* target() const;

  /// Reads the authored values (numbers, [x, y] pairs, curves as [[time, value], ...]) from
  /// `path`; a missing file or a bad value logs a warning naming it and keeps the default.
  void ApplyAuthored(const std::string& path);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// Registers "CameraRig": the rig object with this controller and its child camera.
  static void RegisterTemplate();

 private:
  void EndFreeze();
  void CombatStep(float dt);
  void DragStep(float dt);
  void FollowCursor(float factor);
  void AnimateOffset(Vector2 to);

  Vector3 _originPosition;
  Ref<PlayerMovement> _playerMovement;
  Ref<GameObject> _overworldPlayer;
  Vector3 _lowerBound;
  Vector3 _upperBound;
  Vector3 _touchStart;
  float _scale = 1;
  float _scaleTarget = 1;
  Vector2 _initialOffset;
  Vector3 _additionalMovement;
  CameraState _cameraState = CameraState::Following;
  float _rotationCurrent = 0;
  float _rotationTarget = 0;
  Ref<GameObject> _target;
  std::vector<CameraTouch> _touches;
  int _freezesRunning = 0;  // hit-stops whose real-time wait is not over
};

}  // namespace rr
