/*
 * Swaps the outline the ship moves on while the ship is held out of play. The whole move is one
 * routine, Run, which waits in turn for the lift, the boss's path generator and the return. The
 * order matters: the ship's place is read from the old perimeter and applied to the new one.
 */
#include "enemies/shapes/ChangeShape.h"

#include "fight/BossPathGenerator.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"

namespace rr {

void ChangeShape::OnStart() {
  EnemyAttack::OnStart();
  StartRoutine(Run());
}

Routine ChangeShape::Run() {
  EnemyBase* boss = attachedEnemy.get();
  auto* generator = boss ? boss->gameObject().GetComponent<BossPathGenerator>() : nullptr;
  // Checked before anything is paused, so leaving here does not strand the ship without movement
  // or shooting.
  if (!generator) {
    Log::Warning(gameObject().name() + ": ChangeShape finds no boss path generator; the shape stays");
    co_return;
  }
  Ref<BossPathGenerator> gen = generator;
  Ref<GameObject> ship = world().FindWithTag("Player");
  Ref<PlayerAttack> attack = ship ? ship->GetComponent<PlayerAttack>() : nullptr;
  Ref<PlayerMovement> movement = ship ? ship->GetComponent<PlayerMovement>() : nullptr;
  Ref<Collider2D> collider = ship ? ship->GetComponent<Collider2D>() : nullptr;

  if (movement) movement->PauseMovement();
  if (attack) attack->PauseShooting();
  if (ship)
    if (auto* hp = ship->GetComponent<PlayerHP>()) hp->TimedImmune(time + EXTRA_IMMUNITY);

  // The ship's share of the perimeter, kept across the new outline.
  float share = 0;
  // A share survives a change of length where a distance would not: 6 units on a perimeter of 24
  // is 0.25, which becomes 8 on one of 32. A perimeter of 0 keeps share 0 and avoids the division.
  if (movement && boss->GetPerimeter() > 0) share = movement->positionInUnits / boss->GetPerimeter();

  // The scaling is about the world origin: a ship at (0,4) goes to (0,6).
  if (ship) co_await Own(Tweens::MoveTo(ship.get(), ship->transform().position() * LIFT, LIFT_TIME));

  if (setNewCustomShape) {
    gen->customLine = true;
    gen->closeLoop = isClosed;
    gen->lineType = isBezierCurve ? LineType::Curve : LineType::Straight;
    co_await gen->StartRoutine(gen->RegenerateCustomPath(customPoints));
  } else {
    co_await gen->StartRoutine(gen->Regenerate(size, rotation, numVertex, time));
  }
  if (!attachedEnemy) co_return;

  if (ship && movement) {
    // Position and angle are set before movement resumes, so the ship carries on from the spot it
    // is being moved to.
    movement->positionInUnits = share * boss->GetPerimeter();
    movement->angle = boss->GetAngleFromPositionInUnits(movement->positionInUnits);
    Vector3 back = boss->GetPositionUnits(movement->positionInUnits);
    co_await Own(Tweens::MoveTo(ship.get(), back, RETURN_TIME).SetEase(Ease::InQuad));
  }
  if (attack) attack->ResumeShooting();
  if (movement) movement->ResumeMovement();
  if (collider) collider->SetEnabled(true);
  // Reached when the routine runs to its end; the early exits leave done() false.
  _done = true;
}

void ChangeShape::RegisterMove() {
  MoveRegistry::Register<"ChangeShape", ChangeShape>(
      {"ChangeShape", [](GameObject& root) { root.AddComponent<ChangeShape>(); }});
}

}  // namespace rr
