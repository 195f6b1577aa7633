#include "player/attacks/PlayerShots.h"

#include <algorithm>
#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/OrbiterTarget.h"
#include "fight/EnemyBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace rr {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

OrbiterTarget* PlayerShots::OrbiterOn(GameObject& o) {
  for (Component* c : o.GetComponents<Component>())
    if (auto* orbiter = dynamic_cast<OrbiterTarget*>(c)) return orbiter;
  return nullptr;
}

EnemyHitType PlayerShots::Hurt(GameObject& hit, int damage) {
  if (hit.CompareTag("Boss")) {
    if (auto* hp = hit.GetComponent<BossHP>()) hp->TakeDamage(damage);
    return EnemyHitType::Boss;
  }
  if (hit.CompareTag("Orbiter")) {
    if (OrbiterTarget* orbiter = OrbiterOn(hit)) orbiter->TakeDamage(damage);
    return EnemyHitType::Orbiter;
  }
  return EnemyHitType::None;
}

Vector2 PlayerShots::Turned(Vector2 d, float degrees) {
  const float a = degrees * kDegToRad;
  return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

Vector2 PlayerShots::BackIntoArena(World& world, Vector2 from, Vector2 reference, float sign) {
  const uint32_t edge = 1u << EnemyBase::EdgeLayer();
  PhysicsWorld& physics = world.Service<PhysicsWorld>();
  for (float m = ARENA_TURN_START; m > 0; m -= ARENA_TURN_STEP) {
    const float angle = sign == 0 ? Random::Range(-m, m) : Random::Range(0.0f, m) * sign;
    const Vector2 tried = Turned(reference, angle);
    if (physics.Raycast(from, tried, PhysicsWorld::kUnlimited, edge)) return tried;
  }
  return reference;  // an odd shape where no try meets the edge: straight at the centre
}

float PlayerShots::StepHome(GameObject& object, Vector3 to, float& speed, float acceleration, float dt) {
  const Vector3 at = object.transform().position();
  object.transform().SetPosition(at + (to - at) * std::min(1.0f, speed * dt));
  speed += acceleration * dt;
  const Vector3 gap = to - object.transform().position();
  return std::hypot(gap.x, gap.y);
}

void PlayerShots::ShrinkAway(Component& owner, float seconds) {
  GameObject* self = &owner.gameObject();
  owner.Own(Tweens::ScaleTo(self, 0.0f, seconds)).SetEase(Ease::InBack).OnComplete([self] { self->world().Destroy(self); });
}

}  // namespace rr
