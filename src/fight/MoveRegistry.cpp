#include "fight/MoveRegistry.h"

#include <array>
#include <cassert>
#include <typeinfo>

#include "enemies/bombs/ArrayOfBombsController.h"
#include "enemies/bombs/BombController.h"
#include "enemies/bombs/StickyBomb.h"
#include "enemies/missiles/MissileShooter.h"
#include "enemies/projectiles/BouncyBall.h"
#include "enemies/projectiles/Comet.h"
#include "enemies/projectiles/CurvedBall.h"
#include "enemies/projectiles/IdleCurvedBall.h"
#include "enemies/shapes/ChangeShape.h"
#include "enemies/shapes/GeometricDropoff.h"
#include "enemies/shapes/ShapeDoom.h"
#include "enemies/bullets/BulletRain.h"
#include "enemies/bullets/ClusterBarrage.h"
#include "enemies/bullets/DelayedShooter.h"
#include "enemies/bullets/ShootOff.h"
#include "enemies/lines/DoomLine.h"
#include "enemies/lines/QuickLine.h"
#include "enemies/lines/ShootyLines.h"
#include "enemies/lines/Spinner.h"
#include "fight/BossInitializer.h"
#include "fight/BossText.h"
#include "fight/ClearAttacks.h"
#include "fight/MoveBoss.h"
#include "fight/StartShootingTime.h"
#include "fight/TimeStopper.h"
#include "fight/TransitionPalette.h"
#include "fight/Win.h"
#include "fight/ZoomCamera.h"
#include "enemies/slices/SquaredOff.h"
#include "enemies/slices/TriangleController.h"
#include "enemies/orbiters/OrbiterShield.h"
#include "enemies/orbiters/OrbiterShooty.h"
#include "player/powerups/AttackSpeedPowerup.h"
#include "player/powerups/HealthRegenPowerup.h"
#include "player/powerups/ImmunityPowerup.h"
#include "player/powerups/ShieldPowerup.h"
#include "player/powerups/StartShootingPowerup.h"
#include "player/powerups/TeleportPowerup.h"

namespace rr {

using namespace JsonObjects;

namespace {

// What For() needs of each kind: its record type and which of its classes a record spawns.
struct KindDispatch {
  const std::type_info* record;
  int (*pick)(const MoveObj&);  // null: the kind's only class
};

template <std::size_t I>
int Pick(const MoveObj& m) {
  constexpr auto pick = std::get<I>(MoveTable::kRows).pick;
  assert(pick && "a kind with several classes picks one per record (Kind::PickedBy)");
  int chosen = pick(static_cast<const MoveTable::RecordAt<I>&>(m));
  assert(chosen >= 0 && chosen < MoveTable::kKinds[I].classCount);
  return chosen;
}

template <std::size_t I>
constexpr KindDispatch DispatchOf() {
  if constexpr (MoveTable::kKinds[I].classCount > 1) return {&typeid(MoveTable::RecordAt<I>), &Pick<I>};
  else return {&typeid(MoveTable::RecordAt<I>), nullptr};
}

const auto kDispatch = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<KindDispatch, MoveTable::kKindCount>{DispatchOf<I>()...};
}(std::make_index_sequence<MoveTable::kKindCount>{});

// The bindings, one per spawned class, in the table's order. Their places never move: queued
// moves keep pointers to them.
using Bindings = std::array<MoveBinding, MoveTable::kClassCount>;

MoveBinding Unbound(int index) {
  const MoveTable::ClassInfo& info = MoveTable::kClasses[static_cast<std::size_t>(index)];
  MoveBinding b;
  b.className = info.name;
  b.kind = info.kind;
  b.index = index;
  b.onChild = info.where == MoveTable::Where::OnCopyOrChild;
  b.getsBoss = info.boss == MoveTable::Boss::Attached;
  return b;
}

Bindings& AllBindings() {
  static Bindings bindings = [] {
    Bindings b;
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = Unbound(static_cast<int>(i));
    return b;
  }();
  return bindings;
}

}  // namespace

MoveBinding& MoveRegistry::At(int index) { return AllBindings()[static_cast<std::size_t>(index)]; }

const MoveBinding* MoveRegistry::Find(std::string_view className) {
  int index = MoveTable::ClassIndex(className);
  if (index < 0 || !At(index).registered) return nullptr;
  return &At(index);
}

std::vector<const MoveBinding*> MoveRegistry::All() {
  std::vector<const MoveBinding*> out;
  for (const MoveBinding& b : AllBindings())
    if (b.registered) out.push_back(&b);
  return out;
}

const MoveBinding* MoveRegistry::For(const MoveObj& record) {
  auto kind = static_cast<std::size_t>(record.kind);
  if (kind >= MoveTable::kKindCount) return nullptr;
  const KindDispatch& d = kDispatch[kind];
  if (typeid(record) != *d.record) return nullptr;
  int index = MoveTable::kKinds[kind].firstClass + (d.pick ? d.pick(record) : 0);
  return &At(index);
}

std::string_view MoveRegistry::ClassFor(const MoveObj& record) {
  const MoveBinding* b = For(record);
  return b ? b->className : std::string_view();
}

bool MoveRegistry::IsKnownClass(std::string_view className) { return MoveTable::ClassIndex(className) >= 0; }

void MoveRegistry::Unregister(std::string_view className) {
  int index = MoveTable::ClassIndex(className);
  if (index >= 0) At(index) = Unbound(index);
}

void MoveRegistry::Clear() {
  for (std::size_t i = 0; i < AllBindings().size(); ++i) At(static_cast<int>(i)) = Unbound(static_cast<int>(i));
}

void RegisterGameMoves() {
  // Each move family binds its classes here as it lands: one call per class, which registers
  // the class's template and binds it to its row, e.g.
  //   MoveRegistry::Register<"Comet", Comet>(CometTemplate());
  // with CometTemplate() written beside the class. (Not a static registration object in the
  // family's file: the game is one static library, and the linker drops an object file that
  // nothing refers to.) A move type whose family has not landed fails to load with
  // "no class registered".

  // The control moves (fight/).
  ClearAttacks::RegisterMove();
  TimeStopper::RegisterMove();
  StartShootingTime::RegisterMove();
  Win::RegisterMove();
  ZoomCamera::RegisterMove();
  TransitionPalette::RegisterMove();
  BossInitializer::RegisterMove();
  BossText::RegisterMove();
  MoveBoss::RegisterMove();

  // Projectiles and missiles (enemies/projectiles/, enemies/missiles/).
  Comet::RegisterMove();
  CurvedBall::RegisterMove();
  IdleCurvedBall::RegisterMove();
  BouncyBall::RegisterMove();
  MissileShooter::RegisterMove();

  // Line attacks (enemies/lines/).
  Spinner::RegisterMove();
  DoomLine::RegisterMove();
  QuickLine::RegisterMove();
  ShootyLines::RegisterMove();

  // Bullet patterns (enemies/bullets/).
  BulletRain::RegisterMove();
  ClusterBarrage::RegisterMove();
  DelayedShooter::RegisterMove();
  ShootOff::RegisterMove();

  // Orbiters (enemies/orbiters/).
  OrbiterShield::RegisterMove();
  OrbiterShooty::RegisterMove();

  // Power-ups (player/powerups/).
  Powerups::AttackSpeedPowerup::RegisterMove();
  Powerups::HealthRegenPowerup::RegisterMove();
  Powerups::ShieldPowerup::RegisterMove();
  Powerups::ImmunityPowerup::RegisterMove();
  Powerups::TeleportPowerup::RegisterMove();
  Powerups::StartShootingPowerup::RegisterMove();

  // Bombs (enemies/bombs/).
  BombController::RegisterMove();
  ArrayOfBombsController::RegisterMove();
  StickyBomb::RegisterTemplate();  // no move creates it; the template is there for scenes

  // Shape areas and shape change (enemies/shapes/).
  ShapeDoom::RegisterMove();
  GeometricDropoff::RegisterMove();
  ChangeShape::RegisterMove();

  // Triangle slices and squared-off blocks (enemies/slices/).
  TriangleController::RegisterMove();
  SquaredOff::RegisterMove();
}

}  // namespace rr
