// The move table: one row per move kind, everything the game knows about a "Type" in one place.
//
// A row names the "Type" text, the record it reads into (its type is the row's template
// argument, and the reader must take that record: a mismatch does not compile), the reader
// (keys in the order designers see them documented, which decides which missing key is
// reported first), and the class or classes the move spawns. Each spawned class says whether
// the timeline hands it the boss, whether it may sit on a child of the copy (the orbiters:
// the first one found on the copy or below it), and how the record is copied into it, written
// against field names rather than the class, so the row compiles before the class exists and
// the class's subsystem needs nothing of the fight but its field names. A kind that spawns
// two classes ("CurvedBall": moving or idle) picks one per record.
//
// The kind of a record (`MoveObj::kind`) is the index of its row; the class index of a spawned
// class is its place in `kClasses` (rows in order, a row's classes in order). Record fields a
// settings copy leaves out are deliberately not passed on: BouncyBall's TimeToMove,
// OrbiterShooty's ShootEveryCycle and ActivateSpeedAfter; "ChangeShape" passes its custom
// points and closed flag only when SetNewCustomShape is set, so an authored custom shape is
// otherwise kept.
//
// A class that lands binds itself to its row with one line beside its template
// (MoveRegistry.h): `MoveRegistry::Register<"Comet", Comet>("Comet");`.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "fight/MoveKeys.h"
#include "fight/MoveRecords.h"
#include "platform/base/Math.h"

namespace rr::MoveTable {

using namespace JsonObjects;

/// Whether the timeline sets the class's `attachedEnemy` before waking the move.
enum class Boss { None, Attached };
/// Where the class is looked for on the copy, for the settings and the boss alike.
enum class Where { OnCopy, OnCopyOrChild };

/// The settings copy of the moves that pass nothing on.
struct NoSettings {
  template <class R, class C>
  constexpr void operator()(const R&, C&) const {}
};

/// One class a move spawns. `Copy` is called as copy(record, classOnTheCopy).
template <class Copy>
struct Spawn {
  std::string_view className;
  Boss boss;
  Copy copy;
  Where where;
  constexpr Spawn(std::string_view name, Boss b, Copy c = {}, Where w = Where::OnCopy)
      : className(name), boss(b), copy(c), where(w) {}
};
Spawn(std::string_view, Boss) -> Spawn<NoSettings>;

/// One row: a kind, its record R, its reader and the classes it spawns.
template <class R, class... Spawns>
struct Kind {
  using Record = R;
  std::string_view type;
  void (*read)(const MoveKeys&, R&);
  std::tuple<Spawns...> spawns;
  int (*pick)(const R&) = nullptr;  // which of the spawns a record makes; null: the only one

  constexpr Kind PickedBy(int (*p)(const R&)) const {
    Kind k = *this;
    k.pick = p;
    return k;
  }
};

/// A row; R is given, the spawns are deduced: Row<CometObj>("Comet", reader, Spawn(...)).
template <class R, class... Copies>
constexpr Kind<R, Spawn<Copies>...> Row(std::string_view type, void (*read)(const MoveKeys&, R&),
                                         Spawn<Copies>... spawns) {
  static_assert(std::is_base_of_v<MoveObj, R> && !std::is_same_v<MoveObj, R>, "a row reads a move record");
  static_assert(sizeof...(Copies) >= 1, "a move spawns at least one class");
  return {type, read, {spawns...}};
}

// clang-format off
inline constexpr auto kRows = std::tuple{
    // ---- attacks ------------------------------------------------------------------------
    Row<ShapeDoomObj>("ShapeDoom",
        [](const MoveKeys& k, ShapeDoomObj& r) {
          r.Shape = k.T("Shape");
          r.Size = k.I("Size");
          r.ExtraScale = k.F("ExtraScale", 0.0f);
          r.X = k.F("X");
          r.Y = k.F("Y");
          r.Rotation = k.F("Rotation");
          r.TimeToFill = k.F("TimeToFill");
          r.RotationSpeed = k.F("RotationSpeed");
        },
        Spawn("ShapeDoom", Boss::Attached, [](const ShapeDoomObj& r, auto& c) {
          c.shape = r.Shape;
          c.size = r.Size;
          c.extraScale = r.ExtraScale;
          c.x = r.X;
          c.y = r.Y;
          c.rotation = r.Rotation;
          c.timeToFill = r.TimeToFill;
          c.rotationSpeed = r.RotationSpeed;
        })),

    Row<CurvedBallObj>("CurvedBall",
        [](const MoveKeys& k, CurvedBallObj& r) {
          r.StartX = k.F("StartX");
          r.StartY = k.F("StartY");
          r.EndX = k.F("EndX");
          r.EndY = k.F("EndY");
          r.CurvePercent = k.F("CurvePercent");
          r.CurveStrength = k.F("CurveStrength");
          r.Speed = k.F("Speed");
          r.Acceleration = k.F("Acceleration");
          // "Duration" belongs to the idle variant: required as soon as "IsIdle" is written at all.
          if (k.Has("IsIdle")) {
            r.IsIdle = k.B("IsIdle");
            r.Duration = k.F("Duration");
          }
        },
        Spawn("IdleCurvedBall", Boss::None, [](const CurvedBallObj& r, auto& c) {
          c.duration = r.Duration;
          c.startPosition = Vector2(r.StartX, r.StartY);
        }),
        Spawn("CurvedBall", Boss::Attached, [](const CurvedBallObj& r, auto& c) {
          c.startPosition = Vector2(r.StartX, r.StartY);
          c.endPosition = Vector2(r.EndX, r.EndY);
          c.curvePercent = r.CurvePercent;
          c.curveStrength = r.CurveStrength;
          c.speed = r.Speed;
          c.acceleration = r.Acceleration;
        }))
        .PickedBy([](const CurvedBallObj& r) { return r.IsIdle ? 0 : 1; }),

    Row<ClusterBarrageObj>("ClusterBarrage",
        [](const MoveKeys& k, ClusterBarrageObj& r) {
          r.AngleStartRange = k.I("AngleStartRange");
          r.AngleEndRange = k.I("AngleEndRange");
          r.ClusterCount = k.I("ClusterCount");
          r.ClusterRotationSpeed = k.F("ClusterRotationSpeed");
          r.ClusterMoveSpeed = k.F("ClusterMoveSpeed");
          r.ClusterTimeToExplode = k.F("ClusterTimeToExplode");
          r.ClusterBulletCount = k.I("ClusterBulletCount");
          r.BulletPostExplosionSpeed = k.F("BulletPostExplosionSpeed");
          r.MinBulletDelay = k.F("MinBulletDelay", 0.0f);
          r.MaxBulletDelay = k.F("MaxBulletDelay", 0.0f);
          r.ClusterSpeedRandomiserMin = k.F("ClusterSpeedRandomiserMin", 0.0f);
          r.ClusterSpeedRandomiserMax = k.F("ClusterSpeedRandomiserMax", 0.0f);
          r.ClusterSpawnDelay = k.F("ClusterSpawnDelay", 0.0f);
        },
        Spawn("ClusterBarrage", Boss::Attached, [](const ClusterBarrageObj& r, auto& c) {
          c.angleStartRange = r.AngleStartRange;
          c.angleEndRange = r.AngleEndRange;
          c.clusterCount = static_cast<float>(r.ClusterCount);
          c.clusterRotationSpeed = r.ClusterRotationSpeed;
          c.clusterMoveSpeed = r.ClusterMoveSpeed;
          c.clusterTimeToExplode = r.ClusterTimeToExplode;
          c.clusterBulletCount = static_cast<float>(r.ClusterBulletCount);
          c.bulletPostExplosionSpeed = r.BulletPostExplosionSpeed;
          c.minShootDelayTime = r.MinBulletDelay;
          c.maxShootDelayTime = r.MaxBulletDelay;
          c.clusterSpeedRandomiserMin = r.ClusterSpeedRandomiserMin;
          c.clusterSpeedRandomiserMax = r.ClusterSpeedRandomiserMax;
          c.clusterSpawnDelay = r.ClusterSpawnDelay;
        })),

    Row<OrbiterShieldObj>("OrbiterShield",
        [](const MoveKeys& k, OrbiterShieldObj& r) {
          r.MinAngle = k.F("MinAngle");
          r.MaxAngle = k.F("MaxAngle");
          r.StartAngle = k.F("StartAngle", -1.0f);
          r.AreaSize = k.F("AreaSize", 60.0f);
          r.Speed = k.F("Speed");
          r.HP = k.I("HP");
          r.DistanceFromBoss = k.F("DistanceFromBoss");
        },
        Spawn("OrbiterShield", Boss::Attached, [](const OrbiterShieldObj& r, auto& c) {
          c.minAngle = r.MinAngle;
          c.maxAngle = r.MaxAngle;
          c.areaSize = r.AreaSize;
          c.startAngle = r.StartAngle;
          c.speed = r.Speed;
          c.hp = r.HP;
          c.distanceFromBoss = r.DistanceFromBoss;
        }, Where::OnCopyOrChild)),

    Row<ArrayOfBombsObj>("ArrayOfBombs",
        [](const MoveKeys& k, ArrayOfBombsObj& r) {
          r.BombCount = k.I("BombCount");
          r.BombStartSize = k.F("BombStartSize");
          r.GrowthSpeed = k.F("GrowthSpeed");
          r.TimeToExplode = k.F("TimeToExplode");
        },
        Spawn("ArrayOfBombsController", Boss::Attached, [](const ArrayOfBombsObj& r, auto& c) {
          c.bombCount = r.BombCount;
          c.bombStartSize = r.BombStartSize;
          c.growthSpeed = r.GrowthSpeed;
          c.timeToExplode = r.TimeToExplode;
        })),

    Row<TimeStopperObj>("TimeStopper", [](const MoveKeys&, TimeStopperObj&) {},
        Spawn("TimeStopper", Boss::Attached)),

    Row<ChangeShapeObj>("ChangeShape",
        [](const MoveKeys& k, ChangeShapeObj& r) {
          r.Size = k.I("Size");
          r.Rotation = k.F("Rotation");
          r.NumVertex = k.I("NumVertex");
          r.Time = k.F("Time");
          r.SetNewCustomShape = k.B("SetNewCustomShape", false);
          r.IsClosed = k.B("IsClosed", false);
          r.IsBezierCurve = k.B("IsBezierCurve", false);
          k.Points("CustomPoints", r.CustomPoints);
        },
        Spawn("ChangeShape", Boss::Attached, [](const ChangeShapeObj& r, auto& c) {
          c.size = r.Size;
          c.rotation = r.Rotation;
          c.numVertex = r.NumVertex;
          c.time = r.Time;
          c.setNewCustomShape = r.SetNewCustomShape;
          c.isBezierCurve = r.IsBezierCurve;
          if (r.SetNewCustomShape) {
            c.customPoints = r.CustomPoints;
            c.isClosed = r.IsClosed;
          }
        })),

    Row<BombMoveObj>("Bomb",
        [](const MoveKeys& k, BombMoveObj& r) {
          r.Drift = k.B("Drift");
          r.BombCount = k.I("BombCount");
          r.StartAngle = k.F("StartAngle");
          r.TravelMin = k.F("TravelMin");
          r.TravelMax = k.F("TravelMax");
          r.TravelTime = k.F("TravelTime");
        },
        Spawn("BombController", Boss::Attached, [](const BombMoveObj& r, auto& c) {
          c.bombCount = r.BombCount;
          c.travelMin = r.TravelMin;
          c.travelMax = r.TravelMax;
          c.travelTime = r.TravelTime;
          c.startAngle = r.StartAngle;
          c.drift = r.Drift;
        })),

    Row<HpRegenObj>("HpRegen",
        [](const MoveKeys& k, HpRegenObj& r) {
          r.radius = k.F("Radius");
          r.position = k.F("Position");
          r.activeTime = k.F("ActiveTime");
          r.requiredTimeInCircle = k.F("RequiredTimeInCircle");
        },
        Spawn("HealthRegenPowerup", Boss::Attached, [](const HpRegenObj& r, auto& c) {
          c.radius = r.radius;
          c.position = r.position;
          c.activeTime = r.activeTime;
          c.rechargeTimeRequired = r.requiredTimeInCircle;
        })),

    Row<StartShootingObj>("StartShooting",
        [](const MoveKeys& k, StartShootingObj& r) {
          r.Position = k.F("Position");
          r.Trail = k.F("Trail", 0.0f);
          r.Hint = k.T("Hint");
          r.HintEvery = k.F("HintEvery", 6.0f);
        },
        Spawn("StartShootingPowerup", Boss::Attached, [](const StartShootingObj& r, auto& c) {
          c.position = r.Position;
          c.trail = r.Trail;
          c.hint = r.Hint;
          c.hintEvery = r.HintEvery;
        })),

    Row<SpinnerMoveObj>("Spinner",
        [](const MoveKeys& k, SpinnerMoveObj& r) {
          r.Time = k.F("Time");
          r.StartAngle = k.F("StartAngle");
          r.EndAngle = k.F("EndAngle");
          r.IsHalf = k.B("IsHalf", false);
          r.IsLinear = k.B("IsLinear", false);
          r.CustomLength = k.F("CustomLength", 0.0f);
        },
        Spawn("Spinner", Boss::Attached, [](const SpinnerMoveObj& r, auto& c) {
          c.startAngle = r.StartAngle;
          c.endAngle = r.EndAngle;
          c.time = r.Time;
          c.isHalf = r.IsHalf;
          c.isLinear = r.IsLinear;
          c.customLength = r.CustomLength;
        })),

    Row<ShootyLinesMoveObj>("ShootyLines",
        [](const MoveKeys& k, ShootyLinesMoveObj& r) {
          r.LineCount = k.I("LineCount");
          r.AngleRangeStart = k.F("AngleRangeStart");
          r.AngleRangeEnd = k.F("AngleRangeEnd");
          r.LineTravelSpeed = k.F("LineTravelSpeed");
          r.Delay = k.F("Delay");
          r.OutOfBoundsSpeedMultiplier = k.F("OutOfBoundsSpeedMultiplier", 2.5f);
        },
        Spawn("ShootyLines", Boss::Attached, [](const ShootyLinesMoveObj& r, auto& c) {
          c.shotCount = r.LineCount;
          c.startRange = r.AngleRangeStart;
          c.endRange = r.AngleRangeEnd;
          c.travelSpeed = r.LineTravelSpeed;
          c.outOfBoundsSpeedMultiplier = r.OutOfBoundsSpeedMultiplier;
          c.delay = r.Delay;
        })),

    Row<OrbiterShootyObj>("OrbiterShooty",
        [](const MoveKeys& k, OrbiterShootyObj& r) {
          r.MinAngle = k.F("MinAngle");
          r.MaxAngle = k.F("MaxAngle");
          r.StartAngle = k.F("StartAngle", -1.0f);
          r.AreaSize = k.F("AreaSize", 60.0f);
          r.ShootyRotationSpeed = k.F("ShootyRotationSpeed", 0.0f);
          r.FocusPlayer = k.B("FocusPlayer", false);
          r.Speed = k.F("Speed");
          r.HP = k.I("HP");
          r.DistanceFromBoss = k.F("DistanceFromBoss");
          r.ShootEvery = k.F("ShootEvery");
          r.LineCount = k.I("LineCount");
          r.AngleRangeStart = k.F("AngleRangeStart");
          r.AngleRangeEnd = k.F("AngleRangeEnd");
          r.LineTravelSpeed = k.F("LineTravelSpeed");
          // Left out: 1, shots keep their speed past the outline (0 would freeze them there).
          r.OutOfBoundsSpeedMultiplier = k.F("OutOfBoundsSpeedMultiplier", 1.0f);
          r.Delay = k.F("Delay");
          // ShootEveryCycle and ActivateSpeedAfter have no key: they stay 0.
        },
        Spawn("OrbiterShooty", Boss::Attached, [](const OrbiterShootyObj& r, auto& c) {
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
        }, Where::OnCopyOrChild)),

    Row<BulletRainObj>("BulletRain",
        [](const MoveKeys& k, BulletRainObj& r) {
          r.Side = k.T("Side");
          r.BulletCount = k.I("BulletCount");
          r.TravelSpeed = k.F("TravelSpeed");
          r.StartPosition = k.F("StartPosition");
          r.EndPosition = k.F("EndPosition");
          r.Delay = k.F("Delay");
          r.Angle = k.F("Angle", 0.0f);
        },
        Spawn("BulletRain", Boss::Attached, [](const BulletRainObj& r, auto& c) {
          c.side = r.Side;
          c.bulletCount = r.BulletCount;
          c.travelSpeed = r.TravelSpeed;
          c.startPosition = r.StartPosition;
          c.endPosition = r.EndPosition;
          c.delay = r.Delay;
          c.angle = r.Angle;
        })),

    Row<StartShootingTimeObj>("StartShootingTime", [](const MoveKeys&, StartShootingTimeObj&) {},
        Spawn("StartShootingTime", Boss::None)),

    Row<TeleportObj>("Teleport",
        [](const MoveKeys& k, TeleportObj& r) {
          r.radius = k.F("Radius");
          r.position = k.F("Position");
          r.activeTime = k.F("ActiveTime");
          r.PairedTeleportId = k.I("PairedTeleportId");
          r.TeleportId = k.I("TeleportId");
        },
        Spawn("TeleportPowerup", Boss::Attached, [](const TeleportObj& r, auto& c) {
          c.teleportId = r.TeleportId;
          c.pairedTeleportId = r.PairedTeleportId;
          c.radius = r.radius;
          c.position = r.position;
          c.activeTime = r.activeTime;
        })),

    Row<ImmunityObj>("ImmunityZone",
        [](const MoveKeys& k, ImmunityObj& r) {
          r.radius = k.F("Radius");
          r.position = k.F("Position");
          r.activeTime = k.F("ActiveTime");
        },
        Spawn("ImmunityPowerup", Boss::Attached, [](const ImmunityObj& r, auto& c) {
          c.radius = r.radius;
          c.position = r.position;
          c.activeTime = r.activeTime;
        })),

    Row<CometObj>("Comet",
        [](const MoveKeys& k, CometObj& r) {
          r.StartX = k.F("StartX");
          r.StartY = k.F("StartY");
          r.EndX = k.F("EndX");
          r.EndY = k.F("EndY");
          r.EndOnPlayer = k.B("EndOnPlayer");
          r.Size = k.F("Size");
          r.TravelSpeed = k.F("TravelSpeed");
          r.Acceleration = k.F("Acceleration");
        },
        Spawn("Comet", Boss::Attached, [](const CometObj& r, auto& c) {
          c.startPos = Vector2(r.StartX, r.StartY);
          c.endPos = Vector2(r.EndX, r.EndY);
          c.endOnPlayer = r.EndOnPlayer;
          c.size = r.Size;
          c.travelSpeed = r.TravelSpeed;
          c.acceleration = r.Acceleration;
        })),

    Row<QuickLineObj>("QuickLine",
        [](const MoveKeys& k, QuickLineObj& r) {
          r.Rebounds = k.I("Rebounds");
          r.TimeToComplete = k.F("TimeToComplete");
        },
        Spawn("QuickLine", Boss::Attached, [](const QuickLineObj& r, auto& c) {
          c.timeToComplete = r.TimeToComplete;
          c.rebounds = r.Rebounds;
        })),

    Row<WinObj>("Win", [](const MoveKeys&, WinObj&) {},
        Spawn("Win", Boss::Attached)),

    Row<ShieldObj>("Shield",
        [](const MoveKeys& k, ShieldObj& r) {
          r.radius = k.F("Radius");
          r.position = k.F("Position");
          r.activeTime = k.F("ActiveTime");
          r.requiredTimeInCircle = k.F("RequiredTimeInCircle");
        },
        Spawn("ShieldPowerup", Boss::Attached, [](const ShieldObj& r, auto& c) {
          c.radius = r.radius;
          c.position = r.position;
          c.activeTime = r.activeTime;
          c.rechargeTimeRequired = r.requiredTimeInCircle;
        })),

    Row<BossTextObj>("BossText",
        [](const MoveKeys& k, BossTextObj& r) {
          r.Text = k.T("Text");
          r.ActiveTime = k.F("ActiveTime");
        },
        Spawn("BossText", Boss::Attached, [](const BossTextObj& r, auto& c) {
          c.text = r.Text;
          c.activeTime = r.ActiveTime;
        })),

    Row<ShootOffObj>("ShootOff",
        [](const MoveKeys& k, ShootOffObj& r) {
          r.StartingRotation = k.F("StartingRotation");
          r.AddedRotation = k.F("AddedRotation");
          r.Speed = k.F("Speed");
          r.BlinkTime = k.F("BlinkTime");
          r.BlinksToShoot = k.I("BlinksToShoot");
        },
        Spawn("ShootOff", Boss::Attached, [](const ShootOffObj& r, auto& c) {
          c.startingRotation = r.StartingRotation;
          c.addedRotation = r.AddedRotation;
          c.speed = r.Speed;
          c.blinkTime = r.BlinkTime;
          c.blinksToShoot = r.BlinksToShoot;
        })),

    Row<GeometricDropoffObj>("GeometricDropoff",
        [](const MoveKeys& k, GeometricDropoffObj& r) {
          r.Shape = k.T("Shape");
          r.ExtraScale = k.F("ExtraScale", 0.0f);
          r.Size = k.I("Size");
          r.BlinkTime = k.F("BlinkTime");
          r.BlinksToDrop = k.I("BlinksToDrop");
          r.TimeToActivate = k.F("TimeToActivate");
          r.FadeTime = k.F("FadeTime");
          r.DriftRotation = k.F("DriftRotation");
        },
        Spawn("GeometricDropoff", Boss::Attached, [](const GeometricDropoffObj& r, auto& c) {
          c.shape = r.Shape;
          c.size = r.Size;
          c.extraScale = r.ExtraScale;
          c.blinkTime = r.BlinkTime;
          c.blinksToDrop = r.BlinksToDrop;
          c.timeToActivate = r.TimeToActivate;
          c.fadeTime = r.FadeTime;
          c.driftRotation = r.DriftRotation;
        })),

    Row<ZoomCameraObj>("ZoomCamera",
        [](const MoveKeys& k, ZoomCameraObj& r) {
          r.TimeToZoom = k.F("TimeToZoom");
          r.ZoomTo = k.F("ZoomTo");
        },
        Spawn("ZoomCamera", Boss::None, [](const ZoomCameraObj& r, auto& c) {
          c.timeToZoom = r.TimeToZoom;
          c.zoomTo = r.ZoomTo;
        })),

    Row<TransitionPaletteObj>("TransitionPalette",
        [](const MoveKeys& k, TransitionPaletteObj& r) { r.PaletteId = k.I("PaletteId"); },
        Spawn("TransitionPalette", Boss::None, [](const TransitionPaletteObj& r, auto& c) {
          c.paletteId = r.PaletteId;
        })),

    Row<ClearAttacksObj>("ClearAttacks", [](const MoveKeys&, ClearAttacksObj&) {},
        Spawn("ClearAttacks", Boss::None)),

    Row<BossInitializerObj>("BossInitializer",
        [](const MoveKeys& k, BossInitializerObj& r) {
          r.EnemyScale = k.F("EnemyScale");
          r.TimeToScale = k.F("TimeToScale");
        },
        Spawn("BossInitializer", Boss::Attached, [](const BossInitializerObj& r, auto& c) {
          c.enemyScale = r.EnemyScale;
          c.timeToScale = r.TimeToScale;
        })),

    Row<AttackSpeedObj>("AttackSpeed",
        [](const MoveKeys& k, AttackSpeedObj& r) {
          r.radius = k.F("Radius");
          r.position = k.F("Position");
          r.activeTime = k.F("ActiveTime");
        },
        Spawn("AttackSpeedPowerup", Boss::Attached, [](const AttackSpeedObj& r, auto& c) {
          c.radius = r.radius;
          c.position = r.position;
          c.activeTime = r.activeTime;
        })),

    Row<SquaredOffMoveObj>("SquaredOff",
        [](const MoveKeys& k, SquaredOffMoveObj& r) {
          r.StartBlinkCount = k.I("StartBlinkCount");
          r.StartDamageDuration = k.F("StartDamageDuration");
          r.PhaseTwoIteration = k.I("PhaseTwoIteration");
        },
        Spawn("SquaredOff", Boss::Attached, [](const SquaredOffMoveObj& r, auto& c) {
          c.StartBlinkCount = r.StartBlinkCount;
          c.PhaseTwoIterations = r.PhaseTwoIteration;
          c.StartDamageDuration = r.StartDamageDuration;
        })),

    Row<DoomLineMoveObj>("DoomLine",
        [](const MoveKeys& k, DoomLineMoveObj& r) {
          r.Speed = k.F("Speed");
          r.ActiveTime = k.F("ActiveTime");
          r.StartAngle = k.F("StartAngle");
          r.TrapPlayer = k.B("TrapPlayer");
        },
        Spawn("DoomLine", Boss::Attached, [](const DoomLineMoveObj& r, auto& c) {
          c.speed = r.Speed;
          c.activeTime = r.ActiveTime;
          c.startAngle = r.StartAngle;
          c.trapPlayer = r.TrapPlayer;
        })),

    Row<MissileShooterMoveObj>("Missiles",
        [](const MoveKeys& k, MissileShooterMoveObj& r) { r.MissileCount = k.I("MissileCount"); },
        Spawn("MissileShooter", Boss::Attached, [](const MissileShooterMoveObj& r, auto& c) {
          c.missileCount = r.MissileCount;
        })),

    Row<TriangleMoveObj>("Triangle",
        [](const MoveKeys& k, TriangleMoveObj& r) {
          r.Count = k.I("Count");
          r.Cw = k.B("Cw");
          r.StartAngle = k.F("StartAngle");
          r.ShouldDelay = k.B("ShouldDelay");
        },
        Spawn("TriangleController", Boss::Attached, [](const TriangleMoveObj& r, auto& c) {
          c.startAngle = r.StartAngle;
          c.cw = r.Cw;
          c.triangleCount = r.Count;
          c.shouldDelay = r.ShouldDelay;
        })),

    Row<DelayedShooterObj>("DelayedShooter",
        [](const MoveKeys& k, DelayedShooterObj& r) {
          r.NumSides = k.I("NumSides");
          r.SpawnPointAngle = k.F("SpawnPointAngle");
          r.Indent = k.F("Indent");
          r.BlinkTime = k.F("BlinkTime");
          r.MissileSpeed = k.F("MissileSpeed");
          r.SelfMovementSpeed = k.F("SelfMovementSpeed");
          r.IndentSpeed = k.F("IndentSpeed");
          r.AxisRotation = k.F("AxisRotation");
          r.Cycle = k.I("Cycle");
        },
        Spawn("DelayedShooter", Boss::Attached, [](const DelayedShooterObj& r, auto& c) {
          c.numSides = r.NumSides;
          c.spawnPointAngle = r.SpawnPointAngle;
          c.indent = r.Indent;
          c.blinkTime = r.BlinkTime;
          c.missileSpeed = r.MissileSpeed;
          c.selfMovementSpeed = r.SelfMovementSpeed;
          c.indentSpeed = r.IndentSpeed;
          c.axisRotation = r.AxisRotation;
          c.cycle = r.Cycle;
        })),

    Row<BouncyBallObj>("BouncyBall",
        [](const MoveKeys& k, BouncyBallObj& r) {
          r.TimeToMove = k.F("TimeToMove");
          r.BallSize = k.T("BallSize");
        },
        Spawn("BouncyBall", Boss::Attached, [](const BouncyBallObj& r, auto& c) { c.SetBallSize(r.BallSize); })),

    Row<MoveBossObj>("MoveBoss",
        [](const MoveKeys& k, MoveBossObj& r) {
          r.XPos = k.F("X");
          r.YPos = k.F("Y");
        },
        Spawn("MoveBoss", Boss::None, [](const MoveBossObj& r, auto& c) { c.newPos = Vector3(r.XPos, r.YPos, 0.0f); })),
};
// clang-format on

// ---- what the rows add up to ------------------------------------------------------------

inline constexpr std::size_t kKindCount = std::tuple_size_v<decltype(kRows)>;

/// The row of kind I, and its record type.
template <std::size_t I>
using RowAt = std::remove_cvref_t<decltype(std::get<I>(kRows))>;
template <std::size_t I>
using RecordAt = typename RowAt<I>::Record;

struct KindInfo {
  std::string_view type;  // the "Type" text
  int firstClass = 0;     // index of its first spawned class in kClasses
  int classCount = 0;
};

struct ClassInfo {
  std::string_view name;  // "BombController"
  MoveKind kind{};
  Boss boss = Boss::None;
  Where where = Where::OnCopy;
};

inline constexpr std::size_t kClassCount = []<std::size_t... I>(std::index_sequence<I...>) {
  return (std::tuple_size_v<decltype(RowAt<I>::spawns)> + ...);
}(std::make_index_sequence<kKindCount>{});

inline constexpr std::array<KindInfo, kKindCount> kKinds = [] {
  std::array<KindInfo, kKindCount> out{};
  int next = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((out[I] = KindInfo{std::get<I>(kRows).type, next, static_cast<int>(std::tuple_size_v<decltype(RowAt<I>::spawns)>)},
      next += out[I].classCount),
     ...);
  }(std::make_index_sequence<kKindCount>{});
  return out;
}();

namespace detail {
// Appends the classes of row I to `out` from `next` on.
template <std::size_t I, std::size_t N>
constexpr void AddClasses(std::array<ClassInfo, N>& out, std::size_t& next) {
  std::apply([&](const auto&... s) { ((out[next++] = ClassInfo{s.className, MoveKind(I), s.boss, s.where}), ...); },
             std::get<I>(kRows).spawns);
}
template <std::size_t... I>
constexpr std::array<ClassInfo, kClassCount> Classes(std::index_sequence<I...>) {
  std::array<ClassInfo, kClassCount> out{};
  std::size_t next = 0;
  (AddClasses<I>(out, next), ...);
  return out;
}
}  // namespace detail

inline constexpr std::array<ClassInfo, kClassCount> kClasses = detail::Classes(std::make_index_sequence<kKindCount>{});

/// The "Type" texts, indexed by kind.
inline constexpr std::array<std::string_view, kKindCount> kTypeNames = [] {
  std::array<std::string_view, kKindCount> out{};
  for (std::size_t i = 0; i < kKindCount; ++i) out[i] = kKinds[i].type;
  return out;
}();

/// The index of a spawned class in kClasses, -1 for a name no move spawns.
constexpr int ClassIndex(std::string_view name) {
  for (std::size_t i = 0; i < kClassCount; ++i)
    if (kClasses[i].name == name) return static_cast<int>(i);
  return -1;
}

/// The kind whose "Type" is `type` (matched exactly), or none.
constexpr std::optional<MoveKind> KindOf(std::string_view type) {
  for (std::size_t i = 0; i < kKindCount; ++i)
    if (kKinds[i].type == type) return MoveKind(i);
  return std::nullopt;
}

// Type texts and class names are what the loader dispatches on: each must be unique, and the
// kind index must fit MoveKind with room for "no kind".
static_assert(kKindCount < static_cast<std::size_t>(kNoMoveKind), "too many move kinds for MoveKind");
static_assert([] {
  for (std::size_t i = 0; i < kKindCount; ++i)
    if (KindOf(kKinds[i].type) != MoveKind(i)) return false;
  for (std::size_t i = 0; i < kClassCount; ++i)
    if (ClassIndex(kClasses[i].name) != static_cast<int>(i)) return false;
  return true;
}(), "a \"Type\" or a class name appears twice in the move table");

/// A class name as a template argument: MoveRegistry::Register<"Comet", Comet>(...).
template <std::size_t N>
struct ClassName {
  char text[N]{};
  constexpr ClassName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

}  // namespace rr::MoveTable

namespace rr::JsonObjects {

/// The number of move kinds (36; the closed list of "Type" values).
inline constexpr int MOVE_KIND_COUNT = static_cast<int>(MoveTable::kKindCount);

/// The "Type" text of every kind, indexed by MoveKind (matched exactly, letter case included).
inline const std::array<std::string_view, MOVE_KIND_COUNT>& MoveTypes() { return MoveTable::kTypeNames; }
/// The "Type" text of one kind (empty for a kind out of range, such as kNoMoveKind).
inline std::string_view MoveTypeName(MoveKind kind) {
  auto i = static_cast<std::size_t>(kind);
  return i < MoveTable::kKindCount ? MoveTable::kTypeNames[i] : std::string_view();
}

}  // namespace rr::JsonObjects
