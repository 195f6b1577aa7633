// RainingBullet: one shot of a bullet rain. Shoot() grows its line of fire along its heading
// over `timeToLine` seconds; then it is released: collider on, flying along its up axis at
// `travelSpeed`, shaking a little every `timeToShake` seconds, its loop cue running. A
// released shot that leaves the screen (more than 0.5 s after its release) tells its spawner
// and is destroyed.
#pragma once

#include "enemies/EnemyAttack.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace rr {

class BulletRain;
class Collider2D;
class LineRenderer;

class RainingBullet : public EnemyAttack {
 public:
  static constexpr float kLineLength = 50.0f;        // world units the line of fire grows to
  static constexpr float kLeaveAfter = 0.5f;         // seconds after release before it may leave
  static constexpr float kLoopFadeOut = 6.0f;        // seconds of the loop cue's fade-out

  float travelSpeed = 0;          // world units a second
  bool releaseShot = false;
  float _shakeTimer = 0;
  float timeToShake = 0.1f;       // seconds between shakes
  float shakeStrength = 0.5f;     // world units
  float shakeMulti = 1;
  Ref<GameObject> trailCluster;   // holds the trails; one is switched on when the shot is in place
  Ref<BulletRain> rainSpawner;
  float _lineY = 0;
  Ref<LineRenderer> _line;        // two points in the shot's own space (template child "Line")
  float timeToLine = 1.5f;        // seconds
  SoundHandle _loopSound;
  Tween _lineTween;
  bool _shouldDrawLine = false;
  float _timeSinceRelease = 0;
  Ref<Collider2D> _collider2D;

  void Shoot();
  /// Stops drawing and growing the line of fire and the flight, and switches its collider off:
  /// the rain's kill, after which the shot hurts no more.
  void StopLine();
  /// Switches on one of the trails at random.
  void ShowOneTrail();
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnContactEnter(Collider2D& other) override { HurtPlayer(other); }
  void KillAttack(KilledFrom) override {}
  static void RegisterTemplate();

 private:
  void StopLoop();
};

}  // namespace rr
