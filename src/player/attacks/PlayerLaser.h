// PlayerLaser: the beam of the EnergyLaser attack, a four-point line (and a wider shadow line)
// from `laserFrom` to the target: the first orbiter of the attack's list, else the boss; a
// ghost's beam runs to the ship's muzzle instead. Its width follows the speed through
// `damageCurve` and grows with the laser level; the muzzle comes in above `muzzleGate` and
// jitters every `muzzleTimer` seconds, wiggling the beam; hit particles pour out where it meets
// the target. The hum ("SFX_KAV_LaserActive") loops while the beam is wide enough.
//
// DealDamage is the damage tick: ceil(minDamage + curve(t) × (maxDamage − minDamage)) ×
// LaserCount, t = 1 in an attack-speed zone, else the larger of the ghost's share and the
// ship's normalized speed. PauseShooting retracts the line point by point; ResumeShooting
// restores all four at once.
#pragma once

#include <vector>

#include "platform/audio/AudioManager.h"
#include "platform/draw/Color.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace rr {

class BossHP;
class GameObject;
class LineRenderer;
class ParticleBurst;
class PlayerDashLaser;
class PlayerMovement;
class SpriteRenderer;

class PlayerLaser : public Component {
 public:
  static constexpr const char* TEMPLATE = "PlayerLaser";
  static constexpr const char* HUM_CUE = "SFX_KAV_LaserActive";
  static constexpr int POINTS = 4;

  float minDamage = 1, maxDamage = 4;       // hit points per tick and level (authored)
  float minWidth = 0.06f, maxWidth = 0.22f; // world units (authored)
  AnimationCurve damageCurve;               // speed 0..1 → 0..1 (authored)
  bool isGhost = false;
  Ref<PlayerMovement> playerMovement;
  Ref<BossHP> attachedEnemy;                // the boss's health
  std::vector<Ref<GameObject>> orbiters;    // the attack's sorted list
  Ref<PlayerLaser> _mainLaser;              // a ghost's beam: the ship's beam
  Vector2 laserFrom;                        // local start point
  Ref<GameObject> _playerMuzzle;            // a ghost's beam: the ship's beam's muzzle
  float ghostSpeed = 0;                     // the ghost's share of the speed (ship's beam)
  Ref<LineRenderer> line, shadowLine;
  Vector2 laserOffset;                      // of the hit particles from the beam's end
  float particlesPerLaser = 10;             // particles per second per level
  float _currentWidth = 0;
  Ref<ParticleBurst> vfx;                   // hit particles
  Ref<SpriteRenderer> muzzle, muzzleShadow, muzzleDash, muzzleDashShadow;
  float _muzzleMaxAlpha = 1, _muzzleShadowMaxAlpha = 1;
  float minWidthToEmitVFX = 0.1f;           // world units
  float bonusWidthPerLaser = 0.5f;          // world units at full speed per level
  float bonusMaxWidth = 0;
  float _widthNormalized = 0;
  float laserShadowWidthMultiplier = 1.3f;
  float muzzleGate = 0.35f;                 // width above which the muzzle shows
  Color vfxColor, vfxColorDash;
  float muzzleTimer = 0.06f;                // seconds between muzzle jitters
  float _muzzleTimer = 0;
  float muzzleScale = 0.6f, muzzleMinScale = 0.5f, muzzleMaxScale = 1;
  float muzzleRotationRange = 45;           // degrees either way
  float muzzlePositionRange = 0.1f;         // world units either way
  float muzzleSizePerLaser = 0.15f;
  float _muzzleScaleExtra = 0;              // the pump, decaying
  float muzzleScalePump = 1;
  float muzzleScaleDamp = 12;               // per second
  float positionOffsetRange = 0.2f;         // world units of wiggle
  Vector2 positionTwoOffset, positionThreeOffset;
  float _muzzleSize = 0;
  float _muzzleHeight = 1;                  // the jitter's height factor
  float _muzzleAppear = 0;                  // 0..1
  bool _muzzleActive = false;
  bool _isShooting = true;
  float extraWigglePerLaser = 0.05f;        // world units per level
  SoundHandle _laserSound;
  bool insideAttackSpeedZone = false;
  Ref<PlayerDashLaser> dashLaser;           // the dash-coloured copy, told after the shape

  int LaserCount() const { return _laserCount; }
  void SetLaserCount(int n) { _laserCount = n; }

  int CalculateDamage() const;
  void DealDamage();
  void AddLaser() { ++_laserCount; }
  void PumpMuzzle() { _muzzleScaleExtra = muzzleScalePump; }
  float GetValueToEvaluate() const;
  Routine PauseShooting();
  void ResumeShooting();

  void OnStart() override;
  /// The beam's look for this frame, after the ship and the tweens have moved.
  void OnLateUpdate() override;
  void OnDestroy() override;

  /// Registers TEMPLATE with the authored tuning.
  static void RegisterTemplate();

 private:
  int _laserCount = 0;
  bool _humPaused = false;
  float _particleDebt = 0;  // particles owed to the emission rate
  Tween _appearTween;
  bool _appearing = false;
  GameObject* Target() const;
  void UpdateBeam();
  void SetShown(bool on);
  void UpdateMuzzle(int level, float width);
  void PauseHum(bool pause);
};

}  // namespace rr
