/*
 * Shows a blast as two circles of equal radius: one in the enemy colour and, over it, one in the
 * background colour that grows until it covers the first. OnStart sets the growth, the collider
 * and the removal going together, all timed from that moment.
 */
#include "enemies/missiles/MissileExplosion.h"

#include "enemies/missiles/MissileValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
// With an `aliveTime` of 0.4 s the mask is full at 0.38 s, so the blast is covered shortly before
// it is removed.
constexpr float kMaskShare = 0.95f;  // of aliveTime
// Above zero, since a zero scale would leave the matrix without an inverse.
constexpr float kHidden = 0.001f;    // scale of the mask before it grows
}  // namespace

void MissileExplosion::OnCreate() {
  if (!mask) mask = gameObject().FindChild("Mask");
}

void MissileExplosion::OnStart() {
  if (disableColliderAlltogether) {
    // The base OnStart is skipped here, as its delayed activation would switch the colliders on
    // again.
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
  } else {
    EnemyAttack::OnStart();  // off now, on after collisionActivationDelay
  }
  if (mask) Own(Tweens::ScaleTo(mask.get(), 1.0f, aliveTime * kMaskShare).SetEase(Ease::OutCubic));
  DelayedCall(aliveTime, [this] { world().Destroy(&gameObject()); });
}

void MissileExplosion::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         const MissileValues& v = MissileValues::Authored();
                         auto* blast = root.AddComponent<SpriteRenderer>();
                         blast->shape = Shape::Circle(v.explosionRadius);
                         blast->color = KeyColor(GameGreys::Enemy);
                         auto* collider = root.AddComponent<CircleCollider2D>();
                         collider->SetRadius(v.explosionRadius);
                         collider->SetTrigger(true);
                         // Created before the component below is added, so that OnCreate can find
                         // it by name.
                         GameObject* m = root.world().CreateObject("Mask", &root);
                         auto* hole = m->AddComponent<SpriteRenderer>();
                         hole->shape = Shape::Circle(v.explosionRadius);
                         hole->color = KeyColor(GameGreys::Background);
                         hole->sortingOrder = 1;
                         m->transform().SetLocalScale({kHidden, kHidden, 1});
                         auto* e = root.AddComponent<MissileExplosion>();
                         e->aliveTime = v.explosionAliveTime;
                         e->disableColliderAlltogether = v.disableColliderAlltogether;
                       }});
}

}  // namespace rr
