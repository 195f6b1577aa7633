/*
 * Plays the blast of a comet and removes it after aliveTime. OnStart runs three timings side by
 * side, all derived from aliveTime: a punch of the scale, a background-coloured mask growing over
 * the disc, and the removal. The collider comes enabled from the template and hurts the player on
 * entry, while EnableCollision and DisableCollider switch it from outside.
 */
#include "enemies/projectiles/CometExplosion.h"

#include "enemies/projectiles/ProjectileValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kPunch = 0.1f;          // scale added at the punch's peak
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 0.5f;
// With an aliveTime of 1 s the punch ends at 0.8 s, the mask covers the blast at 0.95 s and the
// object goes at 1 s. Both shares stay below 1 so that the tweens finish before the removal.
constexpr float kPunchShare = 0.8f;     // of aliveTime
constexpr float kMaskShare = 0.95f;     // of aliveTime
}  // namespace

void CometExplosion::OnCreate() {
  // A mask assigned beforehand is kept. If none is found either, OnStart leaves out its tween and
  // the blast still ends on time.
  if (!mask) mask = gameObject().FindChild("Mask");
}

void CometExplosion::OnStart() {
  EnemyAttack::OnStart();
  GameObject* self = &gameObject();
  Own(Tweens::PunchScale(self, {kPunch, kPunch, kPunch}, aliveTime * kPunchShare, kPunchVibrato, kPunchElasticity));
  if (mask) Own(Tweens::ScaleTo(mask.get(), 1.0f, aliveTime * kMaskShare).SetEase(Ease::OutCubic));
  DelayedCall(aliveTime, [this] { world().Destroy(&gameObject()); });
}

// The result is not used: the blast stays whatever the outcome, and a refused hit is not repeated
// while the contact lasts.
void CometExplosion::OnContactEnter(Collider2D& other) { HurtPlayer(other); }

void CometExplosion::EnableCollision() { StartRoutine(EnableAfterDelay()); }

// The wait is not cancelled by DisableCollider, so colliders switched off during the delay come on
// again at its end.
Routine CometExplosion::EnableAfterDelay() {
  co_await WaitSeconds(collisionActivationDelay);
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(true);
}

void CometExplosion::DisableCollider() {
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
}

void CometExplosion::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         const ProjectileValues& v = ProjectileValues::Authored();
                         auto* blast = root.AddComponent<SpriteRenderer>();
                         blast->shape = Shape::Circle(v.cometExplosionRadius);
                         blast->color = KeyColor(GameGreys::Enemy);
                         auto* collider = root.AddComponent<CircleCollider2D>();
                         collider->SetRadius(v.cometExplosionRadius);
                         collider->SetTrigger(true);
                         // The mask has no collider and leaves the root's alone, so the hurting
                         // area does not shrink as the visible blast is eaten away.
                         GameObject* m = root.world().CreateObject("Mask", &root);
                         auto* hole = m->AddComponent<SpriteRenderer>();
                         hole->shape = Shape::Circle(v.cometExplosionRadius);
                         hole->color = KeyColor(GameGreys::Background);
                         hole->sortingOrder = 1;
                         m->transform().SetLocalScale({0.001f, 0.001f, 1});
                         auto* e = root.AddComponent<CometExplosion>();
                         e->aliveTime = v.cometExplosionAliveTime;
                       }});
}

}  // namespace rr
