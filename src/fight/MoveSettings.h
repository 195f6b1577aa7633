// What each move record hands to the class on its spawned object.
//
// One function per class, written against the class's field names rather than the class
// itself, so the mapping lives here, next to the records, whichever subsystem owns the class:
// `MoveSettings::Comet(record, comet)` compiles for any class with the fields `startPos`,
// `endPos`, `endOnPlayer`, ... Record fields left out here are deliberately not passed on
// (BouncyBall's TimeToMove, OrbiterShooty's ShootEveryCycle and ActivateSpeedAfter); for
// "ChangeShape" the custom points and the closed flag are passed only when
// SetNewCustomShape is set, so an authored custom shape is otherwise kept.
#pragma once

#include "fight/MoveRecords.h"
#include "platform/base/Math.h"

namespace rr::MoveSettings {

using namespace JsonObjects;

// Each value is assigned as recorded, with no clamping or unit change, so a bad number in the
// record reaches the class unchanged. The names on the left are a contract: a class lacking one of
// them fails to compile once it is bound to this mapping. MoveRegistry::CopyInto has already found
// the component, so `c` is a real object here.
template <class C> void ShapeDoom(const ShapeDoomObj& r, C& c) {
  c.shape = r.Shape;
  c.size = r.Size;
  c.extraScale = r.ExtraScale;
  c.x = r.X;
  c.y = r.Y;
  c.rotation = r.Rotation;
  c.timeToFill = r.TimeToFill;
  c.rotationSpeed = r.RotationSpeed;
}

// Reads the same record type as CurvedBall but takes only the duration and the start point. The
// end point, curve, speed and acceleration in the record have no effect on an idle ball.
template <class C> void IdleCurvedBall(const CurvedBallObj& r, C& c) {
  c.duration = r.Duration;
  c.startPosition = Vector2(r.StartX, r.StartY);
}

// The moving counterpart of IdleCurvedBall: it takes both end points and the motion values, and
// leaves the record's Duration behind because that is read only for the idle class.
template <class C> void CurvedBall(const CurvedBallObj& r, C& c) {
  c.startPosition = Vector2(r.StartX, r.StartY);
  c.endPosition = Vector2(r.EndX, r.EndY);
  c.curvePercent = r.CurvePercent;
  c.curveStrength = r.CurveStrength;
  c.speed = r.Speed;
  c.acceleration = r.Acceleration;
}

template <class C> void ClusterBarrage(const ClusterBarrageObj& r, C& c) {
  c.angleStartRange = r.AngleStartRange;
  c.angleEndRange = r.AngleEndRange;
  // The explicit cast turns the count into a float, so 5 clusters arrive as 5.0f.
  // ClusterBulletCount below gets the same treatment; the other values are assigned without a
  // cast.
  c.clusterCount = static_cast<float>(r.ClusterCount);
  c.clusterRotationSpeed = r.ClusterRotationSpeed;
  c.clusterMoveSpeed = r.ClusterMoveSpeed;
  c.clusterTimeToExplode = r.ClusterTimeToExplode;
  c.clusterBulletCount = static_cast<float>(r.ClusterBulletCount);
  c.bulletPostExplosionSpeed = r.BulletPostExplosionSpeed;
  // The names differ on the two sides: the record's bullet delays become the class's shoot delays.
  // Minimum and maximum are copied independently, so nothing here reorders a pair whose minimum is
  // the larger.
  c.minShootDelayTime = r.MinBulletDelay;
  c.maxShootDelayTime = r.MaxBulletDelay;
  c.clusterSpeedRandomiserMin = r.ClusterSpeedRandomiserMin;
  c.clusterSpeedRandomiserMax = r.ClusterSpeedRandomiserMax;
  c.clusterSpawnDelay = r.ClusterSpawnDelay;
}

// These seven fields are also copied, under the same names, by OrbiterShooty. A rename on one
// orbiter's class does not carry over to the other, since each mapping is checked only against its
// own class.
template <class C> void OrbiterShield(const OrbiterShieldObj& r, C& c) {
  c.minAngle = r.MinAngle;
  c.maxAngle = r.MaxAngle;
  c.areaSize = r.AreaSize;
  c.startAngle = r.StartAngle;
  c.speed = r.Speed;
  c.hp = r.HP;
  c.distanceFromBoss = r.DistanceFromBoss;
}

template <class C> void ArrayOfBombsController(const ArrayOfBombsObj& r, C& c) {
  c.bombCount = r.BombCount;
  c.bombStartSize = r.BombStartSize;
  c.growthSpeed = r.GrowthSpeed;
  c.timeToExplode = r.TimeToExplode;
}

template <class C> void ChangeShape(const ChangeShapeObj& r, C& c) {
  c.size = r.Size;
  c.rotation = r.Rotation;
  c.numVertex = r.NumVertex;
  c.time = r.Time;
  // The flag is passed whether or not it is set, as are the size, rotation, vertex count, time and
  // curve flag above and below. Only the two fields inside the branch depend on it.
  c.setNewCustomShape = r.SetNewCustomShape;
  c.isBezierCurve = r.IsBezierCurve;
  // With the flag off, a target already holding five points keeps all five, even if the record's
  // own list is empty. With it on, the record's list replaces them entirely, and the closed flag
  // changes along with the points it belongs to.
  if (r.SetNewCustomShape) {
    c.customPoints = r.CustomPoints;
    c.isClosed = r.IsClosed;
  }
}

template <class C> void BombController(const BombMoveObj& r, C& c) {
  c.bombCount = r.BombCount;
  c.travelMin = r.TravelMin;
  c.travelMax = r.TravelMax;
  c.travelTime = r.TravelTime;
  c.startAngle = r.StartAngle;
  c.drift = r.Drift;
}

// The record's requiredTimeInCircle becomes rechargeTimeRequired, the same renaming ShieldPowerup
// uses. The other powerups with a radius have no such time to pass on.
template <class C> void HealthRegenPowerup(const HpRegenObj& r, C& c) {
  c.radius = r.radius;
  c.position = r.position;
  c.activeTime = r.activeTime;
  c.rechargeTimeRequired = r.requiredTimeInCircle;
}

template <class C> void StartShootingPowerup(const StartShootingObj& r, C& c) { c.position = r.Position; }

template <class C> void Spinner(const SpinnerMoveObj& r, C& c) {
  c.startAngle = r.StartAngle;
  c.endAngle = r.EndAngle;
  c.time = r.Time;
  c.isHalf = r.IsHalf;
  c.isLinear = r.IsLinear;
  c.customLength = r.CustomLength;
}

// The record speaks of lines and the class of shots, so LineCount lands in shotCount and
// LineTravelSpeed in travelSpeed. OrbiterShooty repeats these six assignments with the same names.
template <class C> void ShootyLines(const ShootyLinesMoveObj& r, C& c) {
  c.shotCount = r.LineCount;
  c.startRange = r.AngleRangeStart;
  c.endRange = r.AngleRangeEnd;
  c.travelSpeed = r.LineTravelSpeed;
  c.outOfBoundsSpeedMultiplier = r.OutOfBoundsSpeedMultiplier;
  c.delay = r.Delay;
}

// Combines the seven orbit fields of OrbiterShield with the six volley fields of ShootyLines, and
// adds its own rotation speed, player focus and firing interval. A change to either shared group
// has to be repeated here by hand.
template <class C> void OrbiterShooty(const OrbiterShootyObj& r, C& c) {
  c.minAngle = r.MinAngle;
  c.maxAngle = r.MaxAngle;
  c.areaSize = r.AreaSize;
  c.startAngle = r.StartAngle;
  c.speed = r.Speed;
  c.shootyRotationSpeed = r.ShootyRotationSpeed;
  c.focusPlayer = r.FocusPlayer;
  c.hp = r.HP;
  c.distanceFromBoss = r.DistanceFromBoss;
  c.shootEvery = r.ShootEvery;
  c.shotCount = r.LineCount;
  c.startRange = r.AngleRangeStart;
  c.endRange = r.AngleRangeEnd;
  c.travelSpeed = r.LineTravelSpeed;
  c.outOfBoundsSpeedMultiplier = r.OutOfBoundsSpeedMultiplier;
  c.delay = r.Delay;
}

// The start and end positions are single record fields and are assigned whole, unlike Comet and
// CurvedBall, which assemble each point from separate X and Y values.
template <class C> void BulletRain(const BulletRainObj& r, C& c) {
  c.side = r.Side;
  c.bulletCount = r.BulletCount;
  c.travelSpeed = r.TravelSpeed;
  c.startPosition = r.StartPosition;
  c.endPosition = r.EndPosition;
  c.delay = r.Delay;
  c.angle = r.Angle;
}

// A teleport knows its partner only by id. Both ids are copied without checking that another
// record carries the paired one, so matching them is left to whoever reads the fields.
template <class C> void TeleportPowerup(const TeleportObj& r, C& c) {
  c.teleportId = r.TeleportId;
  c.pairedTeleportId = r.PairedTeleportId;
  c.radius = r.radius;
  c.position = r.position;
  c.activeTime = r.activeTime;
}

template <class C> void ImmunityPowerup(const ImmunityObj& r, C& c) {
  c.radius = r.radius;
  c.position = r.position;
  c.activeTime = r.activeTime;
}

// The end point is filled in even when EndOnPlayer is set, so the class receives both and must
// choose between them. For example, EndX 3 and EndY -2 give endPos (3, -2) whatever the flag says.
template <class C> void Comet(const CometObj& r, C& c) {
  c.startPos = Vector2(r.StartX, r.StartY);
  c.endPos = Vector2(r.EndX, r.EndY);
  c.endOnPlayer = r.EndOnPlayer;
  c.size = r.Size;
  c.travelSpeed = r.TravelSpeed;
  c.acceleration = r.Acceleration;
}

template <class C> void QuickLine(const QuickLineObj& r, C& c) {
  c.timeToComplete = r.TimeToComplete;
  c.rebounds = r.Rebounds;
}

template <class C> void ShieldPowerup(const ShieldObj& r, C& c) {
  c.radius = r.radius;
  c.position = r.position;
  c.activeTime = r.activeTime;
  c.rechargeTimeRequired = r.requiredTimeInCircle;
}

template <class C> void BossText(const BossTextObj& r, C& c) {
  c.text = r.Text;
  c.activeTime = r.ActiveTime;
}

template <class C> void ShootOff(const ShootOffObj& r, C& c) {
  c.startingRotation = r.StartingRotation;
  c.addedRotation = r.AddedRotation;
  c.speed = r.Speed;
  c.blinkTime = r.BlinkTime;
  c.blinksToShoot = r.BlinksToShoot;
}

// Shape, size and extra scale use the same names as in ShapeDoom; the blink, drop and fade values
// are specific to this class.
template <class C> void GeometricDropoff(const GeometricDropoffObj& r, C& c) {
  c.shape = r.Shape;
  c.size = r.Size;
  c.extraScale = r.ExtraScale;
  c.blinkTime = r.BlinkTime;
  c.blinksToDrop = r.BlinksToDrop;
  c.timeToActivate = r.TimeToActivate;
  c.fadeTime = r.FadeTime;
  c.driftRotation = r.DriftRotation;
}

template <class C> void ZoomCamera(const ZoomCameraObj& r, C& c) {
  c.timeToZoom = r.TimeToZoom;
  c.zoomTo = r.ZoomTo;
}

template <class C> void TransitionPalette(const TransitionPaletteObj& r, C& c) { c.paletteId = r.PaletteId; }

template <class C> void BossInitializer(const BossInitializerObj& r, C& c) {
  c.enemyScale = r.EnemyScale;
  c.timeToScale = r.TimeToScale;
}

template <class C> void AttackSpeedPowerup(const AttackSpeedObj& r, C& c) {
  c.radius = r.radius;
  c.position = r.position;
  c.activeTime = r.activeTime;
}

// The target's fields are capitalised here, unlike those of the other classes, and
// PhaseTwoIteration gains a plural. Names must match exactly, case included, for the binding to
// compile.
template <class C> void SquaredOff(const SquaredOffMoveObj& r, C& c) {
  c.StartBlinkCount = r.StartBlinkCount;
  c.PhaseTwoIterations = r.PhaseTwoIteration;
  c.StartDamageDuration = r.StartDamageDuration;
}

template <class C> void DoomLine(const DoomLineMoveObj& r, C& c) {
  c.speed = r.Speed;
  c.activeTime = r.ActiveTime;
  c.startAngle = r.StartAngle;
  c.trapPlayer = r.TrapPlayer;
}

template <class C> void MissileShooter(const MissileShooterMoveObj& r, C& c) { c.missileCount = r.MissileCount; }

template <class C> void TriangleController(const TriangleMoveObj& r, C& c) {
  c.startAngle = r.StartAngle;
  c.cw = r.Cw;
  c.triangleCount = r.Count;
  c.shouldDelay = r.ShouldDelay;
}

template <class C> void DelayedShooter(const DelayedShooterObj& r, C& c) {
  c.numSides = r.NumSides;
  c.spawnPointAngle = r.SpawnPointAngle;
  c.indent = r.Indent;
  c.blinkTime = r.BlinkTime;
  c.missileSpeed = r.MissileSpeed;
  c.selfMovementSpeed = r.SelfMovementSpeed;
  c.indentSpeed = r.IndentSpeed;
  c.axisRotation = r.AxisRotation;
  c.cycle = r.Cycle;
}

// The size goes through a setter instead of a field, so the class must provide SetBallSize, and
// whatever work that method does happens while the settings are being copied.
template <class C> void BouncyBall(const BouncyBallObj& r, C& c) { c.SetBallSize(r.BallSize); }

// The record holds only two coordinates and z is fixed at 0: XPos 2 and YPos 3 give (2, 3, 0).
template <class C> void MoveBoss(const MoveBossObj& r, C& c) { c.newPos = Vector3(r.XPos, r.YPos, 0.0f); }

/// Moves with nothing to pass on (TimeStopper, StartShootingTime, ClearAttacks, Win).
template <class R, class C> void None(const R&, C&) {}

}  // namespace rr::MoveSettings
