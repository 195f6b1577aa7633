/*
 * Shows a ball that stays at one spot for a set time. OnStart places it and starts its grow,
 * OnUpdate spins it and counts its life, and KillAttack shrinks and destroys it. A timeout and an
 * outside kill share that last step, with `_ending` keeping the timeout from starting it again.
 */
#include "enemies/projectiles/IdleCurvedBall.h"

#include <cassert>

#include "enemies/projectiles/ProjectileValues.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kGrowTime = 0.25f;  // seconds
constexpr float kHidden = 0.001f;   // scale before growing
}  // namespace

void IdleCurvedBall::OnCreate() {
  if (!sprite) sprite = gameObject().FindChild("Sprite");
  assert(sprite && "the idle curved ball template has a \"Sprite\" child");
}

void IdleCurvedBall::OnStart() {
  EnemyAttack::OnStart();
  transform().SetPosition({startPosition.x, startPosition.y, 0});
  sprite->transform().SetLocalScale({kHidden, kHidden, kHidden});
  Own(Tweens::ScaleTo(sprite.get(), 1.0f, kGrowTime).SetEase(Ease::OutBack));
}

void IdleCurvedBall::OnUpdate() {
  float dt = Time::deltaTime();
  transform().Rotate({0, 0, rotationSpeed * dt});
  _lifetime += dt;
  // The life includes the 0.25 s grow: with duration 1 the shrink starts at about 1 s and the ball
  // is gone at about 1.4 s. Without `_ending` each later frame would start another shrink.
  if (_lifetime >= duration && !_ending) KillAttack(KilledFrom::Clear);
}

void IdleCurvedBall::OnContactEnter(Collider2D& other) { HurtPlayer(other); }

void IdleCurvedBall::KillAttack(KilledFrom) {
  _ending = true;
  Ref<GameObject> marker = finalPositionIndicator;
  Own(Tweens::ScaleTo(&gameObject(), 0.0f, KILL_SHRINK_TIME)).OnComplete([this, marker] {
    StopAllRoutines();
    // The template below creates no marker, so the reference can be null here.
    if (marker) world().Destroy(marker.get());
    world().Destroy(&gameObject());
  });
}

// The body must be called "Sprite", the name OnCreate looks up.
void IdleCurvedBall::RegisterMove() {
  MoveRegistry::Register<"IdleCurvedBall", IdleCurvedBall>({"IdleCurvedBall", [](GameObject& root) {
    const ProjectileValues& v = ProjectileValues::Authored();
    GameObject* body = root.world().CreateObject("Sprite", &root);
    auto* disc = body->AddComponent<SpriteRenderer>();
    disc->shape = Shape::RegularPolygon(5, v.curvedBallRadius);
    disc->color = KeyColor(GameGreys::Enemy);
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(v.curvedBallRadius);
    collider->SetTrigger(true);
    auto* ball = root.AddComponent<IdleCurvedBall>();
    ball->rotationSpeed = v.curvedBallRotationSpeed;
  }});
}

}  // namespace rr
