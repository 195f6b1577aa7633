#include "fight/MoveConverter.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

using nlohmann::json;
using namespace JsonObjects;

namespace {

// The text of a JSON value's kind, for messages ("found text", "found an array").
std::string KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "text";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

std::string NumberText(const json& v) {
  if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(v.get<int64_t>());
  return DoubleToString(v.get<double>());
}

// Each conversion returns an empty string on success, or what is wrong.
std::string ToFloat(const json& v, float& out) {
  if (v.is_number_integer()) {
    out = v.is_number_unsigned() ? static_cast<float>(v.get<uint64_t>()) : static_cast<float>(v.get<int64_t>());
    return {};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Decimals round to the nearest float; only what would round to infinity has no float value.
    // 3.4028235e38 (the largest float as usually written) lies a little above FLT_MAX and rounds to it.
    constexpr double kOverflow = 0x1.ffffffp+127;  // FLT_MAX + half an ulp
    if (!std::isfinite(d) || std::fabs(d) >= kOverflow) return "value " + NumberText(v) + " does not fit a 32-bit float";
    out = std::fabs(d) > static_cast<double>(FLT_MAX) ? (d > 0 ? FLT_MAX : -FLT_MAX)
                                                       : static_cast<float>(d);
    return {};
  }
  return "expected a number, found " + KindOf(v);
}

std::string ToInt(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(u);
    return {};
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(i);
    return {};
  }
  if (v.is_number_float()) {
    // 3.0 or 1e2 are whole numbers written as decimals: accepted; 2.5 is not an integer.
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return "expected a whole number, found " + NumberText(v);
    if (d < INT32_MIN || d > INT32_MAX) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(d);
    return {};
  }
  return "expected a whole number, found " + KindOf(v);
}

std::string ToBool(const json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false, found " + KindOf(v);
  out = v.get<bool>();
  return {};
}

std::string ToTextValue(const json& v, std::string& out) {
  if (v.is_null()) {
    out.clear();
    return {};
  }
  if (!v.is_string()) return "expected text, found " + KindOf(v);
  out = v.get_ref<const json::string_t&>();
  return {};
}

// The keys of one move object, read with the location attached to every failure.
class Keys {
 public:
  Keys(const json& obj, const std::string& file, int index) : _obj(obj), _file(file), _index(index) {}

  void SetType(std::string_view type) { _type = type; }

  [[noreturn]] void Fail(std::string_view key, std::string message) const {
    throw MoveReadException(MoveReadError{_file, _index, std::string(_type), std::string(key), std::move(message)});
  }

  const json* Find(const char* key) const {
    auto it = _obj.find(key);
    return it == _obj.end() ? nullptr : &*it;
  }
  bool Has(const char* key) const { return Find(key) != nullptr; }

  template <class T, class Conv>
  T Required(const char* key, const char* kind, Conv conv) const {
    const json* v = Find(key);
    if (!v) Fail(key, std::string("required ") + kind + " is missing");
    T out{};
    if (std::string e = conv(*v, out); !e.empty()) Fail(key, e);
    return out;
  }
  template <class T, class Conv>
  T Optional(const char* key, T fallback, Conv conv) const {
    const json* v = Find(key);
    if (!v) return fallback;
    T out{};
    if (std::string e = conv(*v, out); !e.empty()) Fail(key, e);
    return out;
  }

  float F(const char* key) const { return Required<float>(key, "number", ToFloat); }
  float F(const char* key, float fallback) const { return Optional<float>(key, fallback, ToFloat); }
  int I(const char* key) const { return Required<int>(key, "whole number", ToInt); }
  int I(const char* key, int fallback) const { return Optional<int>(key, fallback, ToInt); }
  bool B(const char* key) const { return Required<bool>(key, "bool", ToBool); }
  bool B(const char* key, bool fallback) const { return Optional<bool>(key, fallback, ToBool); }
  /// Required text: absent reads as empty, not as an error.
  std::string T(const char* key) const { return Optional<std::string>(key, std::string(), ToTextValue); }

 private:
  const json& _obj;
  const std::string& _file;
  int _index;
  std::string_view _type;
};

template <class R>
std::unique_ptr<MoveObj> Make(R&& r) {
  return std::make_unique<std::decay_t<R>>(std::forward<R>(r));
}

using Builder = std::unique_ptr<MoveObj> (*)(const Keys&);

// One builder per kind, indexed by MoveKind. Keys are read in the order the records document
// them, which decides which missing key is reported first.
const std::array<Builder, MOVE_KIND_COUNT> kBuilders = {
    // ShapeDoom
    [](const Keys& k) {
      ShapeDoomObj r;
      r.Shape = k.T("Shape");
      r.Size = k.I("Size");
      r.ExtraScale = k.F("ExtraScale", 0.0f);
      r.X = k.F("X");
      r.Y = k.F("Y");
      r.Rotation = k.F("Rotation");
      r.TimeToFill = k.F("TimeToFill");
      r.RotationSpeed = k.F("RotationSpeed");
      return Make(std::move(r));
    },
    // CurvedBall
    [](const Keys& k) {
      CurvedBallObj r;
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
      return Make(std::move(r));
    },
    // ClusterBarrage
    [](const Keys& k) {
      ClusterBarrageObj r;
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
      return Make(std::move(r));
    },
    // OrbiterShield
    [](const Keys& k) {
      OrbiterShieldObj r;
      r.MinAngle = k.F("MinAngle");
      r.MaxAngle = k.F("MaxAngle");
      r.StartAngle = k.F("StartAngle", -1.0f);
      r.AreaSize = k.F("AreaSize", 60.0f);
      r.Speed = k.F("Speed");
      r.HP = k.I("HP");
      r.DistanceFromBoss = k.F("DistanceFromBoss");
      return Make(std::move(r));
    },
    // ArrayOfBombs
    [](const Keys& k) {
      ArrayOfBombsObj r;
      r.BombCount = k.I("BombCount");
      r.BombStartSize = k.F("BombStartSize");
      r.GrowthSpeed = k.F("GrowthSpeed");
      r.TimeToExplode = k.F("TimeToExplode");
      return Make(std::move(r));
    },
    // TimeStopper
    [](const Keys&) { return Make(TimeStopperObj{}); },
    // ChangeShape
    [](const Keys& k) {
      ChangeShapeObj r;
      r.Size = k.I("Size");
      r.Rotation = k.F("Rotation");
      r.NumVertex = k.I("NumVertex");
      r.Time = k.F("Time");
      r.SetNewCustomShape = k.B("SetNewCustomShape", false);
      r.IsClosed = k.B("IsClosed", false);
      r.IsBezierCurve = k.B("IsBezierCurve", false);
      if (const json* pts = k.Find("CustomPoints"); pts && !pts->is_null()) {
        if (!pts->is_array()) k.Fail("CustomPoints", "expected a list of points, found " + KindOf(*pts));
        r.CustomPoints.reserve(pts->size());
        for (size_t i = 0; i < pts->size(); ++i) {
          const json& p = (*pts)[i];
          std::string where = Format("CustomPoints[{0}]", i);
          if (!p.is_object()) k.Fail(where, "expected a point {\"X\": .., \"Y\": ..}, found " + KindOf(p));
          Vector2 v;
          for (auto [axis, field] : {std::pair{"X", &v.x}, std::pair{"Y", &v.y}}) {
            auto it = p.find(axis);
            if (it == p.end()) k.Fail(where + "." + axis, "required number is missing");
            if (std::string e = ToFloat(*it, *field); !e.empty()) k.Fail(where + "." + axis, e);
          }
          r.CustomPoints.push_back(v);
        }
      }
      return Make(std::move(r));
    },
    // Bomb
    [](const Keys& k) {
      BombMoveObj r;
      r.Drift = k.B("Drift");
      r.BombCount = k.I("BombCount");
      r.StartAngle = k.F("StartAngle");
      r.TravelMin = k.F("TravelMin");
      r.TravelMax = k.F("TravelMax");
      r.TravelTime = k.F("TravelTime");
      return Make(std::move(r));
    },
    // HpRegen
    [](const Keys& k) {
      HpRegenObj r;
      r.radius = k.F("Radius");
      r.position = k.F("Position");
      r.activeTime = k.F("ActiveTime");
      r.requiredTimeInCircle = k.F("RequiredTimeInCircle");
      return Make(std::move(r));
    },
    // StartShooting
    [](const Keys& k) {
      StartShootingObj r;
      r.Position = k.F("Position");
      return Make(std::move(r));
    },
    // Spinner
    [](const Keys& k) {
      SpinnerMoveObj r;
      r.Time = k.F("Time");
      r.StartAngle = k.F("StartAngle");
      r.EndAngle = k.F("EndAngle");
      r.IsHalf = k.B("IsHalf", false);
      r.IsLinear = k.B("IsLinear", false);
      r.CustomLength = k.F("CustomLength", 0.0f);
      return Make(std::move(r));
    },
    // ShootyLines
    [](const Keys& k) {
      ShootyLinesMoveObj r;
      r.LineCount = k.I("LineCount");
      r.AngleRangeStart = k.F("AngleRangeStart");
      r.AngleRangeEnd = k.F("AngleRangeEnd");
      r.LineTravelSpeed = k.F("LineTravelSpeed");
      r.Delay = k.F("Delay");
      r.OutOfBoundsSpeedMultiplier = k.F("OutOfBoundsSpeedMultiplier", 2.5f);
      return Make(std::move(r));
    },
    // OrbiterShooty
    [](const Keys& k) {
      OrbiterShootyObj r;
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
      r.OutOfBoundsSpeedMultiplier = k.F("OutOfBoundsSpeedMultiplier", 0.0f);
      r.Delay = k.F("Delay");
      r.ShootEveryCycle = 0;  // no key: stays 0
      r.ActivateSpeedAfter = 0;
      return Make(std::move(r));
    },
    // BulletRain
    [](const Keys& k) {
      BulletRainObj r;
      r.Side = k.T("Side");
      r.BulletCount = k.I("BulletCount");
      r.TravelSpeed = k.F("TravelSpeed");
      r.StartPosition = k.F("StartPosition");
      r.EndPosition = k.F("EndPosition");
      r.Delay = k.F("Delay");
      r.Angle = k.F("Angle", 0.0f);
      return Make(std::move(r));
    },
    // StartShootingTime
    [](const Keys&) { return Make(StartShootingTimeObj{}); },
    // Teleport
    [](const Keys& k) {
      TeleportObj r;
      r.radius = k.F("Radius");
      r.position = k.F("Position");
      r.activeTime = k.F("ActiveTime");
      r.PairedTeleportId = k.I("PairedTeleportId");
      r.TeleportId = k.I("TeleportId");
      return Make(std::move(r));
    },
    // ImmunityZone
    [](const Keys& k) {
      ImmunityObj r;
      r.radius = k.F("Radius");
      r.position = k.F("Position");
      r.activeTime = k.F("ActiveTime");
      return Make(std::move(r));
    },
    // Comet
    [](const Keys& k) {
      CometObj r;
      r.StartX = k.F("StartX");
      r.StartY = k.F("StartY");
      r.EndX = k.F("EndX");
      r.EndY = k.F("EndY");
      r.EndOnPlayer = k.B("EndOnPlayer");
      r.Size = k.F("Size");
      r.TravelSpeed = k.F("TravelSpeed");
      r.Acceleration = k.F("Acceleration");
      return Make(std::move(r));
    },
    // QuickLine
    [](const Keys& k) {
      QuickLineObj r;
      r.Rebounds = k.I("Rebounds");
      r.TimeToComplete = k.F("TimeToComplete");
      return Make(std::move(r));
    },
    // Win
    [](const Keys&) { return Make(WinObj{}); },
    // Shield
    [](const Keys& k) {
      ShieldObj r;
      r.radius = k.F("Radius");
      r.position = k.F("Position");
      r.activeTime = k.F("ActiveTime");
      r.requiredTimeInCircle = k.F("RequiredTimeInCircle");
      return Make(std::move(r));
    },
    // BossText
    [](const Keys& k) {
      BossTextObj r;
      r.Text = k.T("Text");
      r.ActiveTime = k.F("ActiveTime");
      return Make(std::move(r));
    },
    // ShootOff
    [](const Keys& k) {
      ShootOffObj r;
      r.StartingRotation = k.F("StartingRotation");
      r.AddedRotation = k.F("AddedRotation");
      r.Speed = k.F("Speed");
      r.BlinkTime = k.F("BlinkTime");
      r.BlinksToShoot = k.I("BlinksToShoot");
      return Make(std::move(r));
    },
    // GeometricDropoff
    [](const Keys& k) {
      GeometricDropoffObj r;
      r.Shape = k.T("Shape");
      r.ExtraScale = k.F("ExtraScale", 0.0f);
      r.Size = k.I("Size");
      r.BlinkTime = k.F("BlinkTime");
      r.BlinksToDrop = k.I("BlinksToDrop");
      r.TimeToActivate = k.F("TimeToActivate");
      r.FadeTime = k.F("FadeTime");
      r.DriftRotation = k.F("DriftRotation");
      return Make(std::move(r));
    },
    // ZoomCamera
    [](const Keys& k) {
      ZoomCameraObj r;
      r.TimeToZoom = k.F("TimeToZoom");
      r.ZoomTo = k.F("ZoomTo");
      return Make(std::move(r));
    },
    // TransitionPalette
    [](const Keys& k) {
      TransitionPaletteObj r;
      r.PaletteId = k.I("PaletteId");
      return Make(std::move(r));
    },
    // ClearAttacks
    [](const Keys&) { return Make(ClearAttacksObj{}); },
    // BossInitializer
    [](const Keys& k) {
      BossInitializerObj r;
      r.EnemyScale = k.F("EnemyScale");
      r.TimeToScale = k.F("TimeToScale");
      return Make(std::move(r));
    },
    // AttackSpeed
    [](const Keys& k) {
      AttackSpeedObj r;
      r.radius = k.F("Radius");
      r.position = k.F("Position");
      r.activeTime = k.F("ActiveTime");
      return Make(std::move(r));
    },
    // SquaredOff
    [](const Keys& k) {
      SquaredOffMoveObj r;
      r.StartBlinkCount = k.I("StartBlinkCount");
      r.StartDamageDuration = k.F("StartDamageDuration");
      r.PhaseTwoIteration = k.I("PhaseTwoIteration");
      return Make(std::move(r));
    },
    // DoomLine
    [](const Keys& k) {
      DoomLineMoveObj r;
      r.Speed = k.F("Speed");
      r.ActiveTime = k.F("ActiveTime");
      r.StartAngle = k.F("StartAngle");
      r.TrapPlayer = k.B("TrapPlayer");
      return Make(std::move(r));
    },
    // Missiles
    [](const Keys& k) {
      MissileShooterMoveObj r;
      r.MissileCount = k.I("MissileCount");
      return Make(std::move(r));
    },
    // Triangle
    [](const Keys& k) {
      TriangleMoveObj r;
      r.Count = k.I("Count");
      r.Cw = k.B("Cw");
      r.StartAngle = k.F("StartAngle");
      r.ShouldDelay = k.B("ShouldDelay");
      return Make(std::move(r));
    },
    // DelayedShooter
    [](const Keys& k) {
      DelayedShooterObj r;
      r.NumSides = k.I("NumSides");
      r.SpawnPointAngle = k.F("SpawnPointAngle");
      r.Indent = k.F("Indent");
      r.BlinkTime = k.F("BlinkTime");
      r.MissileSpeed = k.F("MissileSpeed");
      r.SelfMovementSpeed = k.F("SelfMovementSpeed");
      r.IndentSpeed = k.F("IndentSpeed");
      r.AxisRotation = k.F("AxisRotation");
      r.Cycle = k.I("Cycle");
      return Make(std::move(r));
    },
    // BouncyBall
    [](const Keys& k) {
      BouncyBallObj r;
      r.TimeToMove = k.F("TimeToMove");
      r.BallSize = k.T("BallSize");
      return Make(std::move(r));
    },
    // MoveBoss
    [](const Keys& k) {
      MoveBossObj r;
      r.XPos = k.F("X");
      r.YPos = k.F("Y");
      return Make(std::move(r));
    },
};

const std::unordered_map<std::string_view, MoveKind>& KindsByName() {
  static const auto map = [] {
    std::unordered_map<std::string_view, MoveKind> m;
    for (int i = 0; i < MOVE_KIND_COUNT; ++i) m.emplace(MoveTypes()[i], static_cast<MoveKind>(i));
    return m;
  }();
  return map;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const std::array<std::string_view, MOVE_KIND_COUNT>& JsonObjects::MoveTypes() {
  static constexpr std::array<std::string_view, MOVE_KIND_COUNT> names = {
      "ShapeDoom",     "CurvedBall",   "ClusterBarrage",  "OrbiterShield",     "ArrayOfBombs",
      "TimeStopper",   "ChangeShape",  "Bomb",            "HpRegen",           "StartShooting",
      "Spinner",       "ShootyLines",  "OrbiterShooty",   "BulletRain",        "StartShootingTime",
      "Teleport",      "ImmunityZone", "Comet",           "QuickLine",         "Win",
      "Shield",        "BossText",     "ShootOff",        "GeometricDropoff",  "ZoomCamera",
      "TransitionPalette", "ClearAttacks", "BossInitializer", "AttackSpeed",   "SquaredOff",
      "DoomLine",      "Missiles",     "Triangle",        "DelayedShooter",    "BouncyBall",
      "MoveBoss",
  };
  return names;
}

std::string_view JsonObjects::MoveTypeName(MoveKind kind) { return MoveTypes()[static_cast<size_t>(kind)]; }

std::string MoveReadError::ToString() const {
  std::string s = file.empty() ? std::string("<level script>") : file;
  if (moveIndex >= 0) {
    s += Format(": move {0}", moveIndex);
    if (!moveType.empty()) s += " (" + moveType + ")";
  }
  if (!key.empty()) s += ", key \"" + key + "\"";
  s += ": " + message;
  return s;
}

std::unique_ptr<MoveObj> MoveConverter::ReadJson(const json& move, const std::string& file, int moveIndex) {
  Keys keys(move, file, moveIndex);
  if (!move.is_object()) keys.Fail("", "a move must be an object {\"Tick\": .., \"Type\": ..}, found " + KindOf(move));

  const json* typeValue = keys.Find("Type");
  if (!typeValue) keys.Fail("Type", "the move has no \"Type\"");
  // A "Type" that is not text cannot name any kind: it is an unknown type like a misspelt one.
  std::string_view type = typeValue->is_string() ? std::string_view(typeValue->get_ref<const json::string_t&>())
                                                 : std::string_view();
  auto found = KindsByName().find(type);
  if (!typeValue->is_string() || found == KindsByName().end()) {
    Log::Error("Missing reference in MoveConverter");
    if (typeValue->is_string())
      keys.Fail("Type", "Missing reference in MoveConverter: unknown move type \"" + std::string(type) + "\"");
    keys.Fail("Type", "Missing reference in MoveConverter: the type must be text, found " + KindOf(*typeValue));
  }
  keys.SetType(type);

  MoveKind kind = found->second;
  std::unique_ptr<MoveObj> record = kBuilders[static_cast<size_t>(kind)](keys);
  record->Tick = keys.F("Tick");
  record->Type = std::string(type);
  record->kind = kind;
  return record;
}

void MoveConverter::WriteJson(const MoveObj&) { throw std::logic_error("not implemented"); }

std::optional<MoveListObj> ReadMoveList(std::string_view text, const std::string& file, MoveReadError* error) {
  auto fail = [&](MoveReadError e) -> std::optional<MoveListObj> {
    if (error) *error = std::move(e);
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail({file, -1, {}, {}, jsonError.Detail()});
  json doc = std::move(*parsed);
  if (!doc.is_object()) return fail({file, -1, {}, {}, "a level script must be an object {\"Moves\": [...]}, found " + KindOf(doc)});

  // The envelope's one member is matched without regard to letter case. Two spellings of it in
  // one file ("Moves" and "moves") are ambiguous: refused rather than one silently dropped.
  const json* moves = nullptr;
  std::string movesKey;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!EqualsIgnoreCase(it.key(), "Moves")) continue;
    if (moves) return fail({file, -1, {}, "Moves", "written twice (\"" + movesKey + "\" and \"" + it.key() + "\")"});
    moves = &it.value();
    movesKey = it.key();
  }
  if (!moves) return fail({file, -1, {}, "Moves", "the file has no \"Moves\" list"});
  if (!moves->is_array()) return fail({file, -1, {}, movesKey, "expected a list of moves, found " + KindOf(*moves)});

  MoveListObj list;
  list.Moves.reserve(moves->size());
  try {
    int index = 0;
    for (const json& move : *moves) list.Moves.push_back(MoveConverter::ReadJson(move, file, index++));
  } catch (const MoveReadException& e) {
    return fail(e.error);
  }
  return list;
}

std::optional<MoveListObj> ReadMoveListFile(const std::string& path, MoveReadError* error) {
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    if (error) *error = MoveReadError{path, -1, {}, {}, readError.reason};
    return std::nullopt;
  }
  return ReadMoveList(*text, path, error);
}

}  // namespace rr
