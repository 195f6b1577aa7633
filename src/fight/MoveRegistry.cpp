#include "fight/MoveRegistry.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "fight/MoveSettings.h"

namespace rr {

using namespace JsonObjects;

namespace {

struct ClassInfo {
  std::string_view className;
  MoveKind kind;
  bool getsBoss;
  bool onChild;
};

// The class each move type spawns, whether the timeline hands it the boss, and whether it may
// sit on a child of the copy.
constexpr ClassInfo kClasses[] = {
    {"ShapeDoom", MoveKind::ShapeDoom, true, false},
    {"IdleCurvedBall", MoveKind::CurvedBall, false, false},
    {"CurvedBall", MoveKind::CurvedBall, true, false},
    {"ClusterBarrage", MoveKind::ClusterBarrage, true, false},
    {"OrbiterShield", MoveKind::OrbiterShield, true, true},
    {"ArrayOfBombsController", MoveKind::ArrayOfBombs, true, false},
    {"TimeStopper", MoveKind::TimeStopper, true, false},
    {"ChangeShape", MoveKind::ChangeShape, true, false},
    {"BombController", MoveKind::Bomb, true, false},
    {"HealthRegenPowerup", MoveKind::HpRegen, true, false},
    {"StartShootingPowerup", MoveKind::StartShooting, true, false},
    {"Spinner", MoveKind::Spinner, true, false},
    {"ShootyLines", MoveKind::ShootyLines, true, false},
    {"OrbiterShooty", MoveKind::OrbiterShooty, true, true},
    {"BulletRain", MoveKind::BulletRain, true, false},
    {"StartShootingTime", MoveKind::StartShootingTime, false, false},
    {"TeleportPowerup", MoveKind::Teleport, true, false},
    {"ImmunityPowerup", MoveKind::ImmunityZone, true, false},
    {"Comet", MoveKind::Comet, true, false},
    {"QuickLine", MoveKind::QuickLine, true, false},
    {"Win", MoveKind::Win, true, false},
    {"ShieldPowerup", MoveKind::Shield, true, false},
    {"BossText", MoveKind::BossText, true, false},
    {"ShootOff", MoveKind::ShootOff, true, false},
    {"GeometricDropoff", MoveKind::GeometricDropoff, true, false},
    {"ZoomCamera", MoveKind::ZoomCamera, false, false},
    {"TransitionPalette", MoveKind::TransitionPalette, false, false},
    {"ClearAttacks", MoveKind::ClearAttacks, false, false},
    {"BossInitializer", MoveKind::BossInitializer, true, false},
    {"AttackSpeedPowerup", MoveKind::AttackSpeed, true, false},
    {"SquaredOff", MoveKind::SquaredOff, true, false},
    {"DoomLine", MoveKind::DoomLine, true, false},
    {"MissileShooter", MoveKind::Missiles, true, false},
    {"TriangleController", MoveKind::Triangle, true, false},
    {"DelayedShooter", MoveKind::DelayedShooter, true, false},
    {"BouncyBall", MoveKind::BouncyBall, true, false},
    {"MoveBoss", MoveKind::MoveBoss, false, false},
};

const ClassInfo* Info(std::string_view className) {
  for (const ClassInfo& c : kClasses)
    if (c.className == className) return &c;
  return nullptr;
}

std::map<std::string, MoveRegistry::Binding, std::less<>>& Bindings() {
  static std::map<std::string, MoveRegistry::Binding, std::less<>> b;
  return b;
}

// The kind of a record type, taken from the type itself (the reader sets `kind`; a sample made
// by code has none).
MoveKind KindOfRecordType(const MoveObj& r) {
  static const std::pair<const std::type_info*, MoveKind> kinds[] = {
      {&typeid(ShapeDoomObj), MoveKind::ShapeDoom}, {&typeid(CurvedBallObj), MoveKind::CurvedBall},
      {&typeid(ClusterBarrageObj), MoveKind::ClusterBarrage}, {&typeid(OrbiterShieldObj), MoveKind::OrbiterShield},
      {&typeid(ArrayOfBombsObj), MoveKind::ArrayOfBombs}, {&typeid(TimeStopperObj), MoveKind::TimeStopper},
      {&typeid(ChangeShapeObj), MoveKind::ChangeShape}, {&typeid(BombMoveObj), MoveKind::Bomb},
      {&typeid(HpRegenObj), MoveKind::HpRegen}, {&typeid(StartShootingObj), MoveKind::StartShooting},
      {&typeid(SpinnerMoveObj), MoveKind::Spinner}, {&typeid(ShootyLinesMoveObj), MoveKind::ShootyLines},
      {&typeid(OrbiterShootyObj), MoveKind::OrbiterShooty}, {&typeid(BulletRainObj), MoveKind::BulletRain},
      {&typeid(StartShootingTimeObj), MoveKind::StartShootingTime}, {&typeid(TeleportObj), MoveKind::Teleport},
      {&typeid(ImmunityObj), MoveKind::ImmunityZone}, {&typeid(CometObj), MoveKind::Comet},
      {&typeid(QuickLineObj), MoveKind::QuickLine}, {&typeid(WinObj), MoveKind::Win},
      {&typeid(ShieldObj), MoveKind::Shield}, {&typeid(BossTextObj), MoveKind::BossText},
      {&typeid(ShootOffObj), MoveKind::ShootOff}, {&typeid(GeometricDropoffObj), MoveKind::GeometricDropoff},
      {&typeid(ZoomCameraObj), MoveKind::ZoomCamera}, {&typeid(TransitionPaletteObj), MoveKind::TransitionPalette},
      {&typeid(ClearAttacksObj), MoveKind::ClearAttacks}, {&typeid(BossInitializerObj), MoveKind::BossInitializer},
      {&typeid(AttackSpeedObj), MoveKind::AttackSpeed}, {&typeid(SquaredOffMoveObj), MoveKind::SquaredOff},
      {&typeid(DoomLineMoveObj), MoveKind::DoomLine}, {&typeid(MissileShooterMoveObj), MoveKind::Missiles},
      {&typeid(TriangleMoveObj), MoveKind::Triangle}, {&typeid(DelayedShooterObj), MoveKind::DelayedShooter},
      {&typeid(BouncyBallObj), MoveKind::BouncyBall}, {&typeid(MoveBossObj), MoveKind::MoveBoss},
  };
  for (const auto& [type, kind] : kinds)
    if (*type == typeid(r)) return kind;
  throw std::logic_error("not a move record type");
}

}  // namespace

MoveRegistry::Binding MoveRegistry::Describe(const std::string& className, const std::string& templateName) {
  const ClassInfo* info = Info(className);
  if (!info) throw std::logic_error("MoveRegistry: " + className + " is not a class a move spawns");
  Binding b;
  b.className = className;
  b.templateName = templateName;
  b.kind = info->kind;
  b.onChild = info->onChild;
  b.getsBoss = info->getsBoss;
  return b;
}

void MoveRegistry::CheckRecordKind(const Binding& b, const MoveObj& sample) {
  if (KindOfRecordType(sample) != b.kind)
    throw std::logic_error("MoveRegistry: " + b.className + " takes its settings from " +
                           std::string(MoveTypeName(b.kind)) + " moves");
}

void MoveRegistry::Add(Binding b) {
  std::string key = b.className;
  Bindings()[key] = std::move(b);
}

const MoveRegistry::Binding* MoveRegistry::Find(std::string_view className) {
  auto it = Bindings().find(className);
  return it == Bindings().end() ? nullptr : &it->second;
}

std::vector<const MoveRegistry::Binding*> MoveRegistry::All() {
  std::vector<const Binding*> out;
  for (const auto& [name, b] : Bindings()) out.push_back(&b);
  return out;
}

std::string_view MoveRegistry::ClassFor(const MoveObj& record) {
  const auto& types = MoveTypes();
  auto type = std::find(types.begin(), types.end(), std::string_view(record.Type));
  if (type == types.end()) return {};
  auto kind = static_cast<MoveKind>(type - types.begin());
  if (kind == MoveKind::CurvedBall) {
    const auto* ball = dynamic_cast<const CurvedBallObj*>(&record);
    return ball && ball->IsIdle ? "IdleCurvedBall" : "CurvedBall";
  }
  for (const ClassInfo& c : kClasses)
    if (c.kind == kind) return c.className;
  return {};
}

bool MoveRegistry::IsKnownClass(std::string_view className) { return Info(className) != nullptr; }

void MoveRegistry::Unregister(std::string_view className) {
  auto it = Bindings().find(className);
  if (it != Bindings().end()) Bindings().erase(it);
}

void MoveRegistry::Clear() { Bindings().clear(); }

void RegisterGameMoves() {
  // Each move family registers its classes here, one line per class, as it lands, e.g.
  //   MoveRegistry::Register("Comet", "Comet", &MoveSettings::Comet<Comet>);
  // No family has landed yet: every move type still fails to load with "no class registered".
}

}  // namespace rr
