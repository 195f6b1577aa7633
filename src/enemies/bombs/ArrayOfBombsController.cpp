#include "enemies/bombs/ArrayOfBombsController.h"

#include <cassert>

#include "enemies/bombs/ArrayBomb.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "presentation/GameGreys.h"

namespace rr {

void ArrayOfBombsController::OnStart() {
  EnemyBase* boss = attachedEnemy.get();
  if (!boss) {
    Log::Warning(gameObject().name() + ": ArrayOfBombsController has no boss; no bombs");
    return;
  }
  Vector3 centre = boss->transform().position();
  transform().SetPosition(centre);
  // A count of zero skips the template lookup, so a missing template doesn't matter then and the
  // safe zone is still placed.
  if (bombCount != 0) {
    const Template* t = Templates::Find(bombTemplate);
    if (!t) {
      Log::Warning(gameObject().name() + ": bomb template \"" + bombTemplate + "\" is not registered");
      return;
    }
    for (int i = 0; i < bombCount; ++i) {
      GameObject* o = Instantiate(*t, nullptr);
      // The integer range leaves out its upper end, so the angles run from 0 to 359 and 360
      // doesn't double 0. Bombs may share an angle.
      Vector3 at = boss->GetPositionAngle(static_cast<float>(Random::Range(0, 360)), 1);
      o->transform().SetPosition(Vector3(at.x, at.y, 0));
      auto* bomb = o->GetComponent<ArrayBomb>();
      assert(bomb && "the array bomb template carries an ArrayBomb");
      // The bomb's OnStart scales it from these values, so they are handed over right after it is
      // created.
      bomb->SetParameters(bombStartSize, growthSpeed, timeToExplode);
      bombs.push_back(o);
    }
  }
  if (transform().childCount() == 0) return;
  GameObject& zone = transform().GetChild(0)->gameObject();
  Vector3 at = boss->GetPositionAngle(static_cast<float>(Random::Range(0, 360)), 1);
  zone.transform().SetPosition(at);
  Vector3 toCentre = centre - at;
  // A zone exactly on the centre has no direction to face and keeps its rotation. With the centre
  // at (0, 0) and the zone at (3, 0), up becomes (-3, 0), pointing back at the boss.
  if (toCentre.x != 0 || toCentre.y != 0) zone.transform().SetUp(toCentre);
}

void ArrayOfBombsController::StopSpawning() {
  for (const Ref<GameObject>& b : bombs)
    if (b)
      if (auto* bomb = b->GetComponent<ArrayBomb>()) bomb->Defuse();
}

void ArrayOfBombsController::OnUpdate() {
  for (const Ref<GameObject>& b : bombs)
    if (b) return;
  world().Destroy(&gameObject());
}

void ArrayOfBombsController::RegisterMove() {
  // OnStart looks the bomb up by name, so its template is registered together with the move.
  ArrayBomb::RegisterTemplate();
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/bombs.json"));
  float width = tuning.NumberOr("SafeZone", "width", 2.0f, 0.1f, 20.0f);
  float depth = tuning.NumberOr("SafeZone", "depth", 1.0f, 0.1f, 20.0f);
  MoveRegistry::Register<"ArrayOfBombsController", ArrayOfBombsController>(
      {"ArrayOfBombsController", [=](GameObject& root) {
         // OnStart takes child 0 as the safe zone, so this has to stay the first child created.
         GameObject* zone = root.world().CreateObject("SafeZone", &root);
         zone->SetTag(ArrayBomb::SAFE_ZONE_TAG);
         auto* sprite = zone->AddComponent<SpriteRenderer>();
         sprite->shape = Shape::Rectangle(width, depth);
         sprite->color = KeyColor(GameGreys::Extra, 0.5f);
         auto* box = zone->AddComponent<BoxCollider2D>();
         box->SetSize(Vector2(width, depth));
         box->SetTrigger(true);
         root.AddComponent<ArrayOfBombsController>();
       }});
}

}  // namespace rr
