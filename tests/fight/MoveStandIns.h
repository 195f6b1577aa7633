// Stand-ins for every class a move spawns, for tests and benchmarks of the loader and the
// timeline while the real attack families are written elsewhere. Each stand-in carries every
// settings field the loader writes (so every kind goes through its real settings copy) and an
// `attachedEnemy` for the boss; RegisterStandIns() wires all 37 classes to templates
// "standin.<class>".
#pragma once

#include <string>
#include <vector>

#include "fight/MoveRegistry.h"
#include "fight/MoveSettings.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr::standin {

/// The boss the stand-ins are handed.
struct StandInBoss : Component {};

/// What every stand-in shares: the class it stands in for and the boss it was handed.
struct StandInBase : Component {
  std::string className;
  StandInBoss* attachedEnemy = nullptr;
};

// Takes a point or a number: "startPosition" is a point on a curved ball and a number on bullet rain.
struct Slot {
  Vector2 point;
  Slot& operator=(Vector2 p) { point = p; return *this; }
  Slot& operator=(float v) { point = Vector2(v, 0); return *this; }
};

// One stand-in class per spawned class (N tells them apart), carrying every settings field the
// loader writes, so every kind goes through its real settings copy.
template <int N>
struct Stand : StandInBase {
  std::string shape, side, text;
  float size = 0, extraScale = 0, x = 0, y = 0, rotation = 0, timeToFill = 0, rotationSpeed = 0, duration = 0;
  Slot startPosition, endPosition;
  float curvePercent = 0, curveStrength = 0, speed = 0, acceleration = 0;
  float angleStartRange = 0, angleEndRange = 0, clusterCount = 0, clusterRotationSpeed = 0, clusterMoveSpeed = 0,
        clusterTimeToExplode = 0, clusterBulletCount = 0, bulletPostExplosionSpeed = 0, minShootDelayTime = 0,
        maxShootDelayTime = 0, clusterSpeedRandomiserMin = 0, clusterSpeedRandomiserMax = 0, clusterSpawnDelay = 0;
  float minAngle = 0, maxAngle = 0, areaSize = 0, startAngle = 0, hp = 0, distanceFromBoss = 0;
  float bombCount = 0, bombStartSize = 0, growthSpeed = 0, timeToExplode = 0, travelMin = 0, travelMax = 0, travelTime = 0;
  bool drift = false, setNewCustomShape = false, isBezierCurve = false, isClosed = false, isHalf = false, isLinear = false;
  float numVertex = 0, time = 0, endAngle = 0, customLength = 0;
  std::vector<Vector2> customPoints;
  float radius = 0, position = 0, activeTime = 0, rechargeTimeRequired = 0;
  float shotCount = 0, startRange = 0, endRange = 0, travelSpeed = 0, outOfBoundsSpeedMultiplier = 0, delay = 0;
  float shootyRotationSpeed = 0, shootEvery = 0, bulletCount = 0, angle = 0;
  bool focusPlayer = false, endOnPlayer = false, trapPlayer = false, cw = false, shouldDelay = false;
  float teleportId = 0, pairedTeleportId = 0;
  Vector2 startPos, endPos;
  float timeToComplete = 0, rebounds = 0, startingRotation = 0, addedRotation = 0, blinkTime = 0, blinksToShoot = 0;
  float blinksToDrop = 0, timeToActivate = 0, fadeTime = 0, driftRotation = 0, timeToZoom = 0, zoomTo = 0, paletteId = 0;
  float enemyScale = 0, timeToScale = 0, StartBlinkCount = 0, PhaseTwoIterations = 0, StartDamageDuration = 0;
  float missileCount = 0, triangleCount = 0, numSides = 0, spawnPointAngle = 0, indent = 0, missileSpeed = 0,
        selfMovementSpeed = 0, indentSpeed = 0, axisRotation = 0, cycle = 0;
  std::string ballSize;
  Vector3 newPos;
  void SetBallSize(const std::string& s) { ballSize = s; }
};

template <int N, class R>
void Wire(const char* className, void (*copy)(const R&, Stand<N>&), bool onChild = false) {
  std::string templateName = std::string("standin.") + className;
  Templates::Register({templateName, [onChild, className](GameObject& root) {
                         GameObject* host = onChild ? root.world().CreateObject("Orbiter", &root) : &root;
                         host->AddComponent<Stand<N>>()->className = className;
                       }});
  MoveRegistry::Register(className, templateName, copy);
}

inline void RegisterStandIns() {
  using namespace MoveSettings;
  using namespace JsonObjects;
  Wire<0>("ShapeDoom", &ShapeDoom<Stand<0>>);
  Wire<1>("IdleCurvedBall", &IdleCurvedBall<Stand<1>>);
  Wire<2>("CurvedBall", &CurvedBall<Stand<2>>);
  Wire<3>("ClusterBarrage", &ClusterBarrage<Stand<3>>);
  Wire<4>("OrbiterShield", &OrbiterShield<Stand<4>>, true);
  Wire<5>("ArrayOfBombsController", &ArrayOfBombsController<Stand<5>>);
  Wire<6>("TimeStopper", &None<TimeStopperObj, Stand<6>>);
  Wire<7>("ChangeShape", &ChangeShape<Stand<7>>);
  Wire<8>("BombController", &BombController<Stand<8>>);
  Wire<9>("HealthRegenPowerup", &HealthRegenPowerup<Stand<9>>);
  Wire<10>("StartShootingPowerup", &StartShootingPowerup<Stand<10>>);
  Wire<11>("Spinner", &Spinner<Stand<11>>);
  Wire<12>("ShootyLines", &ShootyLines<Stand<12>>);
  Wire<13>("OrbiterShooty", &OrbiterShooty<Stand<13>>, true);
  Wire<14>("BulletRain", &BulletRain<Stand<14>>);
  Wire<15>("StartShootingTime", &None<StartShootingTimeObj, Stand<15>>);
  Wire<16>("TeleportPowerup", &TeleportPowerup<Stand<16>>);
  Wire<17>("ImmunityPowerup", &ImmunityPowerup<Stand<17>>);
  Wire<18>("Comet", &Comet<Stand<18>>);
  Wire<19>("QuickLine", &QuickLine<Stand<19>>);
  Wire<20>("Win", &None<WinObj, Stand<20>>);
  Wire<21>("ShieldPowerup", &ShieldPowerup<Stand<21>>);
  Wire<22>("BossText", &BossText<Stand<22>>);
  Wire<23>("ShootOff", &ShootOff<Stand<23>>);
  Wire<24>("GeometricDropoff", &GeometricDropoff<Stand<24>>);
  Wire<25>("ZoomCamera", &ZoomCamera<Stand<25>>);
  Wire<26>("TransitionPalette", &TransitionPalette<Stand<26>>);
  Wire<27>("ClearAttacks", &None<ClearAttacksObj, Stand<27>>);
  Wire<28>("BossInitializer", &BossInitializer<Stand<28>>);
  Wire<29>("AttackSpeedPowerup", &AttackSpeedPowerup<Stand<29>>);
  Wire<30>("SquaredOff", &SquaredOff<Stand<30>>);
  Wire<31>("DoomLine", &DoomLine<Stand<31>>);
  Wire<32>("MissileShooter", &MissileShooter<Stand<32>>);
  Wire<33>("TriangleController", &TriangleController<Stand<33>>);
  Wire<34>("DelayedShooter", &DelayedShooter<Stand<34>>);
  Wire<35>("BouncyBall", &BouncyBall<Stand<35>>);
  Wire<36>("MoveBoss", &MoveBoss<Stand<36>>);
}

}  // namespace rr::standin
