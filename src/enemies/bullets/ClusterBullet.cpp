/*
 * Runs a single bullet through two states, divided by _shot. Until Shoot is called OnUpdate does
 * nothing and the parent cluster carries the bullet; afterwards it moves itself and checks for
 * leaving the screen. KillAttack speeds it up and fades it out from either state.
 */
#include "enemies/bullets/ClusterBullet.h"

#include "enemies/lines/AttackScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kRadius = 0.2f;  // world units
}

void ClusterBullet::OnStart() {
  EnemyAttack::OnStart();
  _renderer = gameObject().GetComponentInChildren<Renderer>();
}

void ClusterBullet::Shoot(float speed) {
  // Changing parent frees the bullet from the cluster's turning and lets the cluster's child list
  // run empty.
  gameObject().SetParent(AttackScene::Holder(world()), true);
  _shot = true;
  _speed = speed;
}

void ClusterBullet::OnUpdate() {
  if (!_shot) return;
  float dt = world().time().deltaTime;
  transform().Translate(transform().up() * (_speed * dt));
  _timeSinceShot += dt;
  // The delay gives a bullet fired from outside the view time to come in; at 6 units a second it
  // covers 12 units before the screen test counts.
  if (_timeSinceShot > kLifeBeforeLeaving && AttackScene::OffScreen(gameObject())) {
    // The burst's scale punch may still be running on this object, so its tweens are ended before
    // it is destroyed.
    Tweens::KillTarget(&gameObject());
    world().Destroy(&gameObject());
    _shot = false;
  }
}

void ClusterBullet::KillAttack(KilledFrom) {
  // An unfired bullet has speed 0 and stays at 0; it gets its extra speed from the cluster, which
  // uses the same factor of 5.
  _speed *= kKillSpeedFactor;
  // The bullet stays visible while it fades but can no longer hurt the player.
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(false);
  SpriteRenderer* sprite = nullptr;
  // The template puts the sprite on the first child. If there is none, a timer of the same length
  // destroys the bullet instead.
  if (!gameObject().children().empty()) sprite = gameObject().children()[0]->GetComponent<SpriteRenderer>();
  if (sprite)
    AttackScene::FadeSprite(*this, sprite, 0.0f, kKillFadeSeconds).OnComplete([this] { world().Destroy(&gameObject()); });
  else
    DelayedCall(kKillFadeSeconds, [this] { world().Destroy(&gameObject()); });
}

void ClusterBullet::RegisterTemplate() {
  Templates::Register({"ClusterBullet", [](GameObject& root) {
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetTrigger(true);
    c->SetRadius(kRadius);
    root.AddComponent<ClusterBullet>();
    root.SetLayer(AttackScene::ShotLayer());
    GameObject* sprite = root.world().CreateObject("Sprite", &root);
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->shape = Shape::Circle(kRadius);
    sr->color = KeyColor(GameGreys::Enemy);
  }});
}

}  // namespace rr
