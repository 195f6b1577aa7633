// AttackModuleTuning: the values designers tune for the attack modules that carry more than a
// fire interval (assets/player/attack_modules.json, one entry per module: "laser", "flurry",
// "gutter", "juggle"). The fire intervals and bullet kinds stay in attacks.json. Read once through
// TuningFile: a broken value logs a warning naming the file, the entry and the value, and keeps
// its default.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/tween/AnimationCurve.h"

namespace rr {

struct LaserTuning {
  int maxLasers = 3;                 // laser levels the orbs can give
  float firstSpawnTime = 2;          // seconds from the first shot to the first orb
  float timerAddPerLaser = 2;        // seconds added to the wait per level held
  float minTimeToSpawnPowerUp = 1;   // seconds, the random part of the wait
  float maxTimeToSpawnPowerUp = 3;
  float minDamage = 1;               // hit points per tick and laser at the slowest
  float maxDamage = 4;               // ... at full speed
  float minWidth = 0.06f;            // world units
  float maxWidth = 0.22f;
  float bonusWidthPerLaser = 0.06f;  // world units more at full speed per laser
  AnimationCurve damageCurve;        // speed 0..1 → 0..1 (linear when not authored)
};

struct FlurryTuning {
  std::vector<int> ammoCountStages{3, 2, 1};  // shots the ammo box is worth per stage
  float timeToChangeStage = 2;                // seconds per stage
  float movementSpeed = 4;                    // perimeter units per second
};

struct GutterTuning {
  int damage[3] = {150, 250, 380};  // hit points of the gutter of level 1, 2, 3
  float speed = 15;               // world units per second
  float timeToGrow = 3;           // seconds between level steps of a landed gutter
  float timeToFlyToAttackZone = 1;  // seconds
};

struct JuggleTuning {
  int nonPermanentStartingBullets = 2;  // balls besides the permanent one at the start
  int mainDamage = 75;                  // hit points of the permanent ball
  int secondaryDamage = 48;             // ... of the others
  float launchSpeed = 16;               // world units per second
  float reboundSpeed = 11;              // world units per second
  Vector2 throwPosition{0.8f, 1.2f};    // world units: the end of the toss, from the holder
  Vector2 animationOffset{0, 0};        // world units added to the aim
  float timeToDestroy = 6;              // seconds a pickup lies before it goes
  AnimationCurve throwCurveX, throwCurveY;  // 0..1 → 0..1 of the toss (eased when not authored)
};

struct AttackModuleTuning {
  static constexpr const char* FILE = "player/attack_modules.json";  // under assets/

  LaserTuning laser;
  FlurryTuning flurry;
  GutterTuning gutter;
  JuggleTuning juggle;

  static AttackModuleTuning Load(const std::string& path);
  /// The authored file under assets/, read on first use.
  static const AttackModuleTuning& Authored();
};

}  // namespace rr
