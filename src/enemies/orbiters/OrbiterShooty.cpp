#include "enemies/orbiters/OrbiterShooty.h"

#include "enemies/lines/ShootyLines.h"
#include "enemies/orbiters/OrbitTargeter.h"
#include "enemies/orbiters/OrbiterArea.h"
#include "fight/GameState.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/GameGreys.h"
#include "presentation/Remap.h"

namespace rr {

void OrbiterShooty::OnCreate() {
  OrbiterBase::OnCreate();
  if (!decor1) decor1 = gameObject().FindChild("Decor1");
  if (!decor2) decor2 = gameObject().FindChild("Decor2");
  orbiterArena = arena;
  if (!rectile)
    if (GameObject* t = Root()->FindChild("Targeter")) rectile = t->GetComponent<OrbitTargeter>();
}

void OrbiterShooty::SetUpKind() {
  // Both start at the same speed, so the body doesn't have to spin up from 0 on its first frames.
  _targetRotationSpeed = _currentRotationSpeed = maxJuiceRotationSpeed;
  if (outOfBoundsSpeedMultiplier <= 0) {
    // Only a designer's value gets here (a record without the key reads 1). A shot past the
    // outline moves at its speed times this: 0 would leave it frozen there for good, and its
    // fan would never end.
    Log::Warning(Format("{0}: OutOfBoundsSpeedMultiplier {1} would stop shots past the outline; using {2}",
                        gameObject().name(), outOfBoundsSpeedMultiplier, kFallbackOutOfBoundsMultiplier));
    outOfBoundsSpeedMultiplier = kFallbackOutOfBoundsMultiplier;
  }
}

void OrbiterShooty::UpdateKind() {
  float dt = Time::deltaTime();
  // Advances even while focusPlayer is on, but Ability then overwrites it with the ship's
  // direction at the next fan.
  _shootyRotation = std::fmod(_shootyRotation + dt * shootyRotationSpeed, 360.0f);
  _currentRotationSpeed = Mathf::Lerp(_currentRotationSpeed, _targetRotationSpeed, dt * 12);
  float health = static_cast<float>(hp), full = static_cast<float>(maxHP);
  // During a shot the target stays at shootingRotationSpeed. Otherwise it follows health: half of
  // it gives 60 with the default 40 and 80.
  if (!_shooting) _targetRotationSpeed = Utilities::Remap(health, 0, full, minJuiceRotationSpeed, maxJuiceRotationSpeed);
  if (GameObject* body = targetSprite.get()) {
    Vector3 e = body->transform().localEulerAngles();
    body->transform().SetLocalEulerAngles({e.x, e.y, e.z + _currentRotationSpeed * dt});
  }
  // The decors sit on opposite sides of the orbiter and close in as it weakens: each offset is 1
  // at full health and 0.7 at half.
  float r = Utilities::Remap(health, 0, full, 0.4f, 1.0f);
  Vector3 at = transform().position();
  if (GameObject* d = decor1.get()) d->transform().SetPosition(at + Vector3{r, r, r});
  if (GameObject* d = decor2.get()) d->transform().SetPosition(at - Vector3{r, r, r});
}

bool OrbiterShooty::FightHeld() const { return CurrentGameState(world()) != GameState::Active; }

Routine OrbiterShooty::Ability() {
  while (_alive) {
    // The interval runs on real time, but a fight that stands still (paused, or frozen by a
    // first loss) gets no fans: they would pile up and all fly at once when it goes on. The
    // next one comes a full interval after it does.
    if (FightHeld()) {
      co_await WaitWhile([this] { return _alive && FightHeld(); });
      co_await WaitRealtime(shootEvery);
      continue;
    }
    _shooting = true;
    _targetRotationSpeed = shootingRotationSpeed;
    float from = _shootyRotation + startRange, to = _shootyRotation + endRange;
    if (focusPlayer) {
      if (GameObject* player = world().FindWithTag("Player")) {
        Vector3 d = player->transform().position() - transform().position();
        float a = Vector2::SignedAngle({0, 1}, {d.x, d.y});
        _shootyRotation = a;
        float w = (endRange - startRange) / 2;
        from = a - w;
        to = a + w;
      }
    }
    FireFan(from, to);
    co_await WaitRealtime(shootEvery);
  }
}

void OrbiterShooty::FireFan(float fromAngle, float toAngle) {
  // Counts attempts: a missing template still raises it.
  ++fansFired;
  Log::Info(Format("Orbiter fan: {0} lines from {1} to {2}", shotCount, fromAngle, toAngle));
  const Template* t = Templates::Find(shootyTemplate);
  if (!t) {
    Log::Warning(Format("{0}: no fan template {1}; nothing fired", gameObject().name(), shootyTemplate));
    // With no fan to report back, _shooting has to be lowered here, or the body would keep its
    // shooting spin until the orbiter dies. The same goes for a template without ShootyLines
    // below.
    ShootingJuiceStop();
    return;
  }
  // As the orbiter's child, the fan travels with it and goes when the root is destroyed.
  GameObject* fan = Instantiate(*t, &gameObject());
  fan->transform().SetLocalPosition({0, 0, 0});
  auto* lines = fan->GetComponent<ShootyLines>();
  if (!lines) {
    ShootingJuiceStop();
    return;
  }
  lines->startRange = fromAngle;
  lines->endRange = toAngle;
  lines->attachedEnemy = attachedEnemy;
  lines->shotCount = shotCount;
  lines->travelSpeed = travelSpeed;
  lines->delay = delay;
  lines->shooterMoveTime = shooterMoveTime;
  lines->outOfBoundsSpeedMultiplier = outOfBoundsSpeedMultiplier;
  lines->isChildOfOrbiter = true;
}

Routine OrbiterShooty::DestroyOrbiter() {
  SpawnDeathParticles(world(), targetSprite ? targetSprite->transform().position() : transform().position(), vfxSpawnAmount);
  HidePips();
  for (GameObject* o : {targetSprite.get(), decor1.get(), decor2.get()})
    if (o) o->SetActive(false);
  if (OrbitTargeter* t = rectile.get()) t->gameObject().SetActive(false);
  // Lowered before the wait below, during which Ability could wake and fire from a hidden orbiter.
  _alive = false;
  Sequence lines = orbiterArena ? orbiterArena->DestroyAllLines() : Sequence();
  _shooting = false;
  // Without an area, or with nothing to fade, there is nothing to wait for and the root goes at
  // once.
  if (lines.active()) {
    lines.Play();
    co_await lines;
  }
  GameObject* root = Root();
  // Comes last because this component lives under the root it destroys.
  world().Destroy(root);
}

void OrbiterShooty::RegisterMove() {
  MoveRegistry::Register<"OrbiterShooty", OrbiterShooty>({"OrbiterShooty", [](GameObject& root) {
    World& w = root.world();
    GameObject& orbiter = BuildCommonTemplate(root);
    for (const char* name : {"Decor1", "Decor2"}) {
      auto* s = w.CreateObject(name, &orbiter)->AddComponent<SpriteRenderer>();
      s->shape = Shape::RegularPolygon(3, 0.2f);
      s->color = KeyColor(GameGreys::Enemy);
    }
    // Follows the decors, so both exist when OnCreate looks for them.
    orbiter.AddComponent<OrbiterShooty>();
  }});
}

}  // namespace rr
