/*
 * Flies a shot straight along its up axis once releaseShot is set, and retires it when it has left
 * the screen. The contact callback and the update share _inBounds: leaving the boss edge clears
 * it, which changes the speed of later steps. The templates differ in size and in one extra
 * component, and otherwise build the same shot.
 */
#include "enemies/lines/LineShot.h"

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/ShootyLines.h"
#include "fight/DelayedShot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kShotWidth = 0.15f;   // world units
constexpr float kShotLength = 1.2f;   // world units
constexpr float kOrbiterScale = 0.6f; // an orbiter's shots are smaller
}  // namespace

void LineShot::OnStart() {
  EnemyAttack::OnStart();
  // Discards any scale given at spawning, so an orbiter's smaller size has to be in its box and
  // shape (0.09 by 0.72 units), not in its transform.
  transform().SetLocalScale({1, 1, 1});
}

void LineShot::OnContactEnd(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag(EnemyBase::EDGE_LAYER) || o.layer() == EnemyBase::EdgeLayer()) _inBounds = false;
}

void LineShot::OnUpdate() {
  if (!releaseShot) return;
  // With travelSpeed 10, a 0.02 s frame moves 0.2 units in bounds, and 0.3 beyond the edge if the
  // multiplier is 1.5.
  float step = travelSpeed * world().time().deltaTime * (_inBounds ? 1.0f : outOfBoundsSpeedMultiplier);
  transform().Translate(transform().up() * step);
  if (AttackScene::OffScreen(gameObject())) {
    // The spawner is told before the object is destroyed; a shot without one skips this.
    if (shootySpawner) shootySpawner->RemoveShot(gameObject());
    world().Destroy(&gameObject());
    SetEnabled(false);
  }
}

void LineShot::RegisterTemplates() {
  auto build = [](float scale, bool delayed) {
    // Captures by value, since the returned builder is used after this call's parameters are gone.
    return [scale, delayed](GameObject& root) {
      auto* box = root.AddComponent<BoxCollider2D>();
      box->SetTrigger(true);
      box->SetSize({kShotWidth * scale, kShotLength * scale});
      root.AddComponent<LineShot>();
      root.SetLayer(AttackScene::ShotLayer());
      if (delayed) root.AddComponent<DelayedShot>();
      GameObject* sprite = root.world().CreateObject("Sprite", &root);
      auto* sr = sprite->AddComponent<SpriteRenderer>();
      sr->shape = Shape::Rectangle(kShotWidth * scale, kShotLength * scale);
      sr->color = KeyColor(GameGreys::Enemy);
    };
  };
  Templates::Register({"LineShot", build(1.0f, false)});
  Templates::Register({"LineShotOrbiter", build(kOrbiterScale, false)});
  Templates::Register({"DelayedShot", build(1.0f, true)});
}

}  // namespace rr
