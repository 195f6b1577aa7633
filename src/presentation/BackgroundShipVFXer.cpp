#include "presentation/BackgroundShipVFXer.h"

#include <cmath>

#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "presentation/EffectRandom.h"

namespace rr {

namespace {
constexpr float kEntryFrom = 0.2f, kEntryTo = 0.8f;  // share of an edge where ships enter
}  // namespace

BackgroundShipVFXer::ShipType BackgroundShipVFXer::TypeOf(float size) const {
  const float third = (shipMaxSize - shipMinSize) / 3;
  if (size < shipMinSize + third) return ShipType::Small;
  if (size < shipMinSize + 2 * third) return ShipType::Medium;
  return ShipType::Big;
}

float BackgroundShipVFXer::AlphaOf(ShipType type) {
  switch (type) {
    case ShipType::Small: return SMALL_ALPHA;
    case ShipType::Medium: return MEDIUM_ALPHA;
    case ShipType::Big: return BIG_ALPHA;
  }
  throw std::out_of_range("shipType");
}

void BackgroundShipVFXer::OnStart() {
  BackgroundShip::RegisterTemplate();
  StartRoutine(Loop());
}

Routine BackgroundShipVFXer::Loop() {
  for (;;) {
    co_await WaitSeconds(EffectRandom::Range(spawnEveryMin, spawnEveryMax));
    if (CurrentGameState(world()) == GameState::Active && EffectRandom::IsDrawn(world())) SpawnShip();
  }
}

GameObject* BackgroundShipVFXer::SpawnShip() {
  const Camera* cam = Camera::main();
  const Template* t = Templates::Find(ship);
  if (!cam || !t) {
    if (!t) Log::Warning("BackgroundShipVFXer on '" + gameObject().name() + "': no ship template \"" + ship + "\"");
    return nullptr;
  }
  const float size = EffectRandom::Range(shipMinSize, shipMaxSize);
  _shipType = TypeOf(size);
  const Bounds2 view = cam->viewBounds();
  const Vector2 lo = view.min - Vector2{EDGE_MARGIN, EDGE_MARGIN}, hi = view.max + Vector2{EDGE_MARGIN, EDGE_MARGIN};
  Vector2 from, heading;
  for (int draw = 0;; ++draw) {
    const int edge = EffectRandom::Range(0, 4);  // bottom, top, left, right
    const float along = EffectRandom::Range(kEntryFrom, kEntryTo);
    const float turn = EffectRandom::Range(-rotationAllowance, rotationAllowance);
    float base = 0;
    switch (edge) {
      case 0: from = {Mathf::Lerp(lo.x, hi.x, along), lo.y}; base = 90; break;
      case 1: from = {Mathf::Lerp(lo.x, hi.x, along), hi.y}; base = -90; break;
      case 2: from = {lo.x, Mathf::Lerp(lo.y, hi.y, along)}; base = 0; break;
      default: from = {hi.x, Mathf::Lerp(lo.y, hi.y, along)}; base = 180; break;
    }
    const float a = (base + turn) * Mathf::kDeg2Rad;
    heading = {std::cos(a), std::sin(a)};
    if (_shipType == ShipType::Small || !obstacles) break;
    if (!Physics2D::Raycast(from, heading, PhysicsWorld::kUnlimited, obstacles).collider) break;
    // A view full of boss leaves no clear path: this ship stays home.
    if (draw + 1 >= MAX_DRAWS) return nullptr;
  }
  GameObject* o = Instantiate(*t, nullptr, {from.x, from.y, SHIP_Z}, Quaternion{});
  o->transform().SetLocalScale({size, size, 1});
  if (auto* s = o->GetComponent<BackgroundShip>()) {
    s->heading = heading;
    s->alpha = AlphaOf(_shipType);
  }
  ++shipsSpawned;
  return o;
}

}  // namespace rr
