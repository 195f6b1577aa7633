// Stand-ins for every class a move spawns, for tests and benchmarks of the loader and the
// timeline while the real attack families are written elsewhere. Each stand-in carries every
// settings field the loader writes (so every kind goes through its real settings copy) and an
// `attachedEnemy` for the boss; RegisterStandIns() binds every class of the move table to a
// template "standin.<class>", so a new row is covered without a line here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fight/MoveRegistry.h"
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

// One stand-in class per spawned class (N: the class's place in MoveTable::kClasses), carrying
// every settings field the loader writes, so every kind goes through its real settings copy.
template <int N>
struct Stand : StandInBase {
  std::string shape, side, text, hint;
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
  float radius = 0, position = 0, activeTime = 0, rechargeTimeRequired = 0, trail = 0, hintEvery = 0;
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

/// The stand-in of a spawned class by name: Stand<Of("ClusterBarrage")>.
constexpr int Of(std::string_view className) { return MoveTable::ClassIndex(className); }

template <int N>
void Wire() {
  const std::string className(MoveTable::kClasses[N].name);
  const std::string templateName = "standin." + className;
  constexpr bool onChild = MoveTable::kClasses[N].where == MoveTable::Where::OnCopyOrChild;
  Templates::Register({templateName, [className](GameObject& root) {
                         GameObject* host = onChild ? root.world().CreateObject("Orbiter", &root) : &root;
                         host->AddComponent<Stand<N>>()->className = className;
                       }});
  MoveRegistry::RegisterAt<N, Stand<N>>(templateName);
}

inline void RegisterStandIns() {
  []<std::size_t... N>(std::index_sequence<N...>) {
    (Wire<static_cast<int>(N)>(), ...);
  }(std::make_index_sequence<MoveTable::kClassCount>{});
}

}  // namespace rr::standin
