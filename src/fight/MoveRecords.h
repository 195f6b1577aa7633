// Move records: the typed parameters of every move of a level script.
//
// A level script file is a move list (`MoveListObj`); each move is one record deriving from
// `MoveObj` (its `Tick` and `Type`) with the fields of its kind. Records are plain data with
// no behaviour: `MoveConverter` fills them from JSON, the level loader copies them into the
// classes of the spawned objects. Which record a "Type" selects, how it is read and what it
// spawns is the move table (MoveKinds.h), one row per kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace rr::JsonObjects {

/// A move kind: the index of its row in the move table (MoveKinds.h), in the order designers
/// see the types documented (docs/levels.md). MoveTable::KindOf("Comet") names one.
enum class MoveKind : unsigned char {};
/// The kind of a record that no reader has filled.
inline constexpr MoveKind kNoMoveKind{0xff};

/// Common part of every move: when it fires and which kind it is.
struct MoveObj {
  float Tick = 0;    // seconds of phase time
  std::string Type;  // the "Type" text, one of MoveTypes()
  MoveKind kind = kNoMoveKind;  // the kind selected by Type (set by the reader)

  MoveObj() = default;
  MoveObj(const MoveObj&) = default;
  MoveObj& operator=(const MoveObj&) = default;
  virtual ~MoveObj() = default;
};

/// One phase file: its moves in file order.
struct MoveListObj {
  std::vector<std::unique_ptr<MoveObj>> Moves;
};

// ---- attacks ----------------------------------------------------------------------------

struct ShapeDoomObj : MoveObj {
  std::string Shape;
  int Size = 0;
  float ExtraScale = 0;  // optional, default 0
  float X = 0, Y = 0;
  float Rotation = 0;
  float TimeToFill = 0;
  float RotationSpeed = 0;
};

struct GeometricDropoffObj : MoveObj {
  std::string Shape;
  float ExtraScale = 0;  // optional, default 0
  int Size = 0;
  float BlinkTime = 0;
  int BlinksToDrop = 0;
  float TimeToActivate = 0;
  float FadeTime = 0;
  float DriftRotation = 0;
};

struct CurvedBallObj : MoveObj {
  float StartX = 0, StartY = 0;
  float EndX = 0, EndY = 0;
  float CurvePercent = 0;
  float CurveStrength = 0;
  float Speed = 0;
  float Acceleration = 0;
  bool IsIdle = false;  // optional, default false
  float Duration = 0;   // required only when "IsIdle" is present
};

struct CometObj : MoveObj {
  float StartX = 0, StartY = 0;
  float EndX = 0, EndY = 0;
  bool EndOnPlayer = false;
  float Size = 0;
  float TravelSpeed = 0;
  float Acceleration = 0;
};

struct ClusterBarrageObj : MoveObj {
  int AngleStartRange = 0;
  int AngleEndRange = 0;
  int ClusterCount = 0;
  float ClusterRotationSpeed = 0;
  float ClusterMoveSpeed = 0;
  float ClusterTimeToExplode = 0;
  int ClusterBulletCount = 0;
  float BulletPostExplosionSpeed = 0;
  float MinBulletDelay = 0;             // optional, default 0
  float MaxBulletDelay = 0;             // optional, default 0
  float ClusterSpeedRandomiserMin = 0;  // optional, default 0
  float ClusterSpeedRandomiserMax = 0;  // optional, default 0
  float ClusterSpawnDelay = 0;          // optional, default 0
};

struct ArrayOfBombsObj : MoveObj {
  int BombCount = 0;
  float BombStartSize = 0;
  float GrowthSpeed = 0;
  float TimeToExplode = 0;
};

struct BombMoveObj : MoveObj {
  bool Drift = false;
  int BombCount = 0;
  float StartAngle = 0;
  float TravelMin = 0;
  float TravelMax = 0;
  float TravelTime = 0;
};

struct SpinnerMoveObj : MoveObj {
  float Time = 0;
  float StartAngle = 0;
  float EndAngle = 0;
  bool IsHalf = false;    // optional, default false
  bool IsLinear = false;  // optional, default false
  float CustomLength = 0; // optional, default 0
};

struct ShootyLinesMoveObj : MoveObj {
  int LineCount = 0;
  float AngleRangeStart = 0;
  float AngleRangeEnd = 0;
  float LineTravelSpeed = 0;
  float Delay = 0;
  float OutOfBoundsSpeedMultiplier = 2.5f;  // optional, default 2.5
};

struct BulletRainObj : MoveObj {
  std::string Side;
  int BulletCount = 0;
  float TravelSpeed = 0;
  float StartPosition = 0;
  float EndPosition = 0;
  float Delay = 0;
  float Angle = 0;  // optional, default 0
};

struct QuickLineObj : MoveObj {
  int Rebounds = 0;
  float TimeToComplete = 0;
};

struct ShootOffObj : MoveObj {
  float StartingRotation = 0;
  float AddedRotation = 0;
  float Speed = 0;
  float BlinkTime = 0;
  int BlinksToShoot = 0;
};

struct SquaredOffMoveObj : MoveObj {
  int StartBlinkCount = 0;
  float StartDamageDuration = 0;
  int PhaseTwoIteration = 0;
};

struct DoomLineMoveObj : MoveObj {
  float Speed = 0;
  float ActiveTime = 0;
  float StartAngle = 0;
  bool TrapPlayer = false;
};

struct MissileShooterMoveObj : MoveObj {
  int MissileCount = 0;
};

struct TriangleMoveObj : MoveObj {
  int Count = 0;
  bool Cw = false;
  float StartAngle = 0;
  bool ShouldDelay = false;
};

struct DelayedShooterObj : MoveObj {
  int NumSides = 0;
  float SpawnPointAngle = 0;
  float Indent = 0;
  float BlinkTime = 0;
  float MissileSpeed = 0;
  float SelfMovementSpeed = 0;
  float IndentSpeed = 0;
  float AxisRotation = 0;
  int Cycle = 0;
};

struct BouncyBallObj : MoveObj {
  float TimeToMove = 0;  // read, but not passed on to the attack
  std::string BallSize;
};

// ---- orbiters ---------------------------------------------------------------------------

struct OrbiterShieldObj : MoveObj {
  float MinAngle = 0;
  float MaxAngle = 0;
  float StartAngle = -1;  // optional, default -1
  float AreaSize = 60;    // optional, default 60
  float Speed = 0;
  int HP = 0;
  float DistanceFromBoss = 0;
};

struct OrbiterShootyObj : MoveObj {
  float MinAngle = 0;
  float MaxAngle = 0;
  float StartAngle = -1;             // optional, default -1
  float AreaSize = 60;               // optional, default 60
  float ShootyRotationSpeed = 0;     // optional, default 0
  bool FocusPlayer = false;          // optional, default false
  float Speed = 0;
  int HP = 0;
  float DistanceFromBoss = 0;
  float ShootEvery = 0;
  int LineCount = 0;
  float AngleRangeStart = 0;
  float AngleRangeEnd = 0;
  float LineTravelSpeed = 0;
  float OutOfBoundsSpeedMultiplier = 1;  // optional, default 1 (unlike ShootyLines' 2.5)
  float Delay = 0;
  float ShootEveryCycle = 0;    // no key fills it; not passed on
  float ActivateSpeedAfter = 0; // no key fills it; not passed on
};

// ---- boss shape -------------------------------------------------------------------------

struct ChangeShapeObj : MoveObj {
  int Size = 0;
  float Rotation = 0;
  int NumVertex = 0;
  float Time = 0;
  bool SetNewCustomShape = false;     // optional, default false
  bool IsClosed = false;              // optional, default false
  bool IsBezierCurve = false;         // optional, default false
  std::vector<Vector2> CustomPoints;  // optional; empty when absent
};

// ---- power-ups --------------------------------------------------------------------------

struct HpRegenObj : MoveObj {
  float radius = 0;
  float position = 0;  // place on the boss outline
  float activeTime = 0;
  float requiredTimeInCircle = 0;
};

struct ShieldObj : MoveObj {
  float radius = 0;
  float position = 0;
  float activeTime = 0;
  float requiredTimeInCircle = 0;
};

struct ImmunityObj : MoveObj {
  float radius = 0;
  float position = 0;
  float activeTime = 0;
};

struct AttackSpeedObj : MoveObj {
  float radius = 0;
  float position = 0;
  float activeTime = 0;
};

struct TeleportObj : MoveObj {
  float radius = 0;
  float position = 0;
  float activeTime = 0;
  int PairedTeleportId = 0;
  int TeleportId = 0;
};

struct StartShootingObj : MoveObj {
  float Position = 0;
  float Trail = 0;       // optional, default 0: world units it trails the ship by until the ship turns
  std::string Hint;      // optional: a boss text key shown again until the pick-up is taken
  float HintEvery = 6;   // optional, default 6: seconds between showings of Hint
};

// ---- control moves ----------------------------------------------------------------------

struct BossTextObj : MoveObj {
  std::string Text;
  float ActiveTime = 0;
};

struct ZoomCameraObj : MoveObj {
  float TimeToZoom = 0;
  float ZoomTo = 0;
};

struct TransitionPaletteObj : MoveObj {
  int PaletteId = 0;
};

struct BossInitializerObj : MoveObj {
  float EnemyScale = 0;
  float TimeToScale = 0;
};

struct MoveBossObj : MoveObj {
  float XPos = 0;  // key "X"
  float YPos = 0;  // key "Y"
};

struct TimeStopperObj : MoveObj {};
struct StartShootingTimeObj : MoveObj {};
struct ClearAttacksObj : MoveObj {};
struct WinObj : MoveObj {};

}  // namespace rr::JsonObjects
