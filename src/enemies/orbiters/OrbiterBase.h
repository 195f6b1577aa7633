// OrbiterBase: a small enemy with its own hit points that circles the boss. It owns its travel
// (an angle between minAngle and maxAngle, bouncing, or a full circle for 0 and 360), its HP
// and the pips that show them, the pop-in of its root, and its death: the player's bullets and
// KillAttack reach it through TakeDamage, and at 0 it leaves the player attack's list and plays
// the kind's DestroyOrbiter. The kinds (OrbiterShield, OrbiterShooty) add their Ability, started
// once the orbiter is live, and their looks.
//
// The template: a root with the orbiter (tagged "Orbiter", a circle trigger, the body child
// "Sprite" and the pip holder "Pips"), its area (OrbiterArea) and its reticle (OrbitTargeter).
// Angles are world degrees from +x counter-clockwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "enemies/OrbiterTarget.h"
#include "fight/EnemyBase.h"
#include "platform/core/Object.h"

namespace rr {

class CircleCollider2D;
class World;
class OrbiterArea;
class OrbitTargeter;

class OrbiterBase : public EnemyAttack, public OrbiterTarget {
 public:
  static constexpr const char* TAG = "Orbiter";
  static constexpr float POP_IN_TIME = 1.2f;      // seconds of the root's pop-in
  static constexpr float PIP_GLIDE_SPEED = 2.0f;  // the pips' re-spacing factor per second (0.5 s)
  static constexpr float SHAKE_RANGE = 0.25f;     // world units of the body's jump on a hit

  bool _setup = false;
  float minAngle = 0;             // degrees (key MinAngle)
  float maxAngle = 360;           // degrees (key MaxAngle)
  float startAngle = -1;          // degrees (key StartAngle); -1: random in the range
  float speed = 0;                // degrees per second (key Speed)
  float Angle = 0;                // current angle, degrees
  float currentDirection = 1;     // +1 or -1
  int32_t hp = 0;                 // hit points (key HP)
  int32_t maxHP = 0;              // hp at the start
  float distanceFromBoss = 0;     // orbit radius, world units (key DistanceFromBoss)
  Ref<EnemyBase> attachedEnemy;   // the boss, handed over by the timeline
  Ref<GameObject> targetSprite;   // the body that shakes when hit
  Ref<OrbiterArea> arena;         // its area
  float areaSize = 60;            // degrees of the area's opening (key AreaSize)
  std::string hpSegment = "OrbiterHpPip";  // template of a pip
  Ref<GameObject> hpSegmentHolder;         // the spinning holder of the pips
  float maxSegmentDistance = 0.9f;         // world units (assets/enemies/orbiters.json)
  float minSegmentDistance = 0.35f;        // world units, a pip whose share of HP is empty
  float hpPerSegment = 10;                 // hit points one pip stands for
  float _segmentRotationSpeed = 0;         // degrees per second, 2 × |speed|
  Ref<OrbitTargeter> rectile;              // the reticle

  void OnContactEnter(Collider2D& other) override;
  /// TakeDamage(hp), whatever the source.
  void KillAttack(KilledFrom from) override;
  /// Both kinds end with the fight: no fans and no shield after a win or a final loss.
  bool ListensForGameFinished() const override { return true; }
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void TakeDamage(int takenDamage) override;

  /// The pips still shown.
  int pipCount() const { return static_cast<int>(_pips.size()); }
  /// The boss's position (the world origin without a boss).
  Vector3 BossPosition() const;

  /// Builds the common tree under a template's root (the orbiter child, named "Orbiter", is
  /// returned for the kind's component and looks) and registers the pip template.
  static GameObject& BuildCommonTemplate(GameObject& root);
  /// Spawns `count` death particles at `at`, each moved by up to 1 unit on x and y.
  static void SpawnDeathParticles(World& w, Vector3 at, int count);

 protected:
  /// The kind's routine, started when the orbiter goes live.
  virtual Routine Ability() = 0;
  /// The kind's death; it ends by destroying the root.
  virtual Routine DestroyOrbiter() = 0;
  /// The kind's part of the first frame, after the common one (not when the set-up failed).
  virtual void SetUpKind() {}
  /// The kind's part of every frame, after the common one.
  virtual void UpdateKind() {}
  /// Hides the pips (for the death).
  void HidePips();
  GameObject* Root() const;

 private:
  void GoLive();
  void BuildPips();
  void PlacePip(GameObject& pip, float angleDegrees, float distance) const;
  Ref<CircleCollider2D> _collider;
  std::vector<Ref<GameObject>> _pips;
  std::vector<float> _glideFrom;  // pip angles before the re-spacing, degrees
  float _glide = 1;               // 0..1 while the pips re-space
  bool _failed = false;           // the set-up stopped on a script error
};

}  // namespace rr
