/*
 * Holds the boss's immunity flag up while the orbiter lives and draws that protection as a bubble,
 * rings and a link line sized by hp against maxHP. SetUpKind raises the flag, fits the bubble to
 * the boss and starts the scale-ups; once the base sets _setup, UpdateKind writes the scales
 * itself. DestroyOrbiter hides the parts, clears the flag and leaves the root's removal to a
 * callback. OnDestroy clears the flag as well, for a removal that skipped the death. RegisterMove
 * builds the children that OnCreate finds by name.
 */
#include "enemies/orbiters/OrbiterShield.h"

#include "enemies/BossHP.h"
#include "enemies/orbiters/OrbitTargeter.h"
#include "enemies/orbiters/OrbiterArea.h"
#include "enemies/orbiters/OrbiterTuning.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"
#include "presentation/Remap.h"

namespace rr {

namespace {

void Turn(GameObject* o, float degrees) {
  if (!o) return;
  Vector3 e = o->transform().localEulerAngles();
  o->transform().SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

}  // namespace

void OrbiterShield::OnCreate() {
  // Has to run first: sprite and orbiterArena below are taken from the targetSprite and arena it
  // finds.
  OrbiterBase::OnCreate();
  _scaleShield = OrbiterTuning::Authored().scaleShield;
  if (!sprite) sprite = targetSprite;
  if (!spriteDecor1) spriteDecor1 = gameObject().FindChild("Ring1");
  if (!spriteDecor2) spriteDecor2 = gameObject().FindChild("Ring2");
  if (!shield) shield = Root()->FindChild("Shield");
  if (!linkLine)
    if (GameObject* link = gameObject().FindChild("Link")) linkLine = link->GetComponent<LineRenderer>();
  orbiterArena = arena;
  if (!rectile)
    if (GameObject* t = Root()->FindChild("Targeter")) rectile = t->GetComponent<OrbitTargeter>();
}

// The bubble's ring and collider have radius 1, so under a root at scale 1 this scale is its
// radius in world units. With shieldRadius 3 and half the health it is 3 * 0.8 = 2.4.
float OrbiterShield::ShieldScale() const {
  return shieldRadius * Utilities::Remap(static_cast<float>(hp), 0, static_cast<float>(maxHP), 0.6f, 1.0f);
}

void OrbiterShield::SetUpKind() {
  if (EnemyBase* boss = attachedEnemy.get()) {
    // Inside the outline, so that the ship and its bullets' start stay outside the bubble.
    Vector3 centre = boss->transform().position();
    // 0 stands for "nothing measured yet". The loop samples the outline every 5 degrees and skips
    // points that fall on the centre, which would shrink the bubble to nothing.
    float nearest = 0;
    for (int a = 0; a < 360; a += 5) {
      Vector3 d = boss->GetPositionAngle(static_cast<float>(a), 1) - centre;
      float r = Vector2(d.x, d.y).magnitude();
      if (r > 0 && (nearest == 0 || r < nearest)) nearest = r;
    }
    // A nearest point 4 units away gives a radius of 3.2. If no sample counted, the default radius
    // stays.
    if (nearest > 0) shieldRadius = nearest * SHIELD_RADIUS_SHARE;
    if (auto* bossHp = boss->gameObject().GetComponent<BossHP>()) bossHp->_isImmune = true;
  } else if (GameObject* b = world().FindWithTag("Boss")) {
    // OnStart has already tried to take the enemy from the tagged boss, so this branch serves a
    // boss object without an EnemyBase. It gets the immunity, while the bubble keeps its default
    // radius.
    if (auto* bossHp = b->GetComponent<BossHP>()) bossHp->_isImmune = true;
  }
  // The scale-ups here take 0.35 to 0.55 s and end within the base's 1.2 s pop-in. Longer ones
  // would still be running when _setup lets UpdateKind write the same scales.
  for (GameObject* ring : {spriteDecor1.get(), spriteDecor2.get()}) {
    if (!ring) continue;
    ring->transform().SetLocalScale({0, 0, 0});
    Own(Tweens::ScaleTo(ring, 1.0f, 0.35f)).SetEase(Ease::OutBack);
  }
  if (GameObject* body = sprite.get()) {
    body->transform().SetLocalScale({0, 0, 0});
    Own(Tweens::ScaleTo(body, 1.0f, 0.5f)).SetEase(Ease::OutBack);
  }
  if (GameObject* bubble = shield.get()) {
    bubble->transform().SetLocalScale({0, 0, 0});
    Own(Tweens::ScaleTo(bubble, shieldRadius, 0.55f)).SetEase(Ease::OutBack);
  }
}

// The protection needs no routine of its own, but GoLive starts one for every kind, so this one
// ends at once.
Routine OrbiterShield::Ability() { co_return; }

void OrbiterShield::UpdateKind() {
  float dt = Time::deltaTime();
  GameObject* bubble = shield.get();
  if (bubble) bubble->transform().SetPosition({0, 0, 0});
  // Spins fast at first and settles: from 1000 towards 300, a frame of 0.02 s takes off 2 % of the
  // gap, to 986.
  _juiceRotationSpeed = Mathf::Lerp(_juiceRotationSpeed, rotationSpeed, dt);
  Turn(sprite.get(), _juiceRotationSpeed * dt);
  Turn(spriteDecor1.get(), -_juiceRotationSpeed * dt);
  Turn(spriteDecor2.get(), 0.75f * _juiceRotationSpeed * dt);
  float ringScale = Utilities::Remap(static_cast<float>(hp), 0, static_cast<float>(maxHP), 0.55f, 1.0f);
  // Until _setup the scale belongs to the tweens from SetUpKind.
  for (GameObject* ring : {spriteDecor1.get(), spriteDecor2.get()})
    if (ring && _setup) ring->transform().SetLocalScale({ringScale, ringScale, 1});
  if (bubble) {
    // Turns at hp + 50 degrees per second: 30 HP gives 80, and the turn slows as health falls.
    Turn(bubble, (static_cast<float>(hp) + 50) * dt);
    // The hp check matters during the death: UpdateKind still runs then, and writing the scale
    // would fight the tween that shrinks the bubble.
    if (_scaleShield && _setup && hp > 0) {
      float s = ShieldScale();
      bubble->transform().SetLocalScale({s, s, 1});
    }
  }
  if (LineRenderer* link = linkLine.get()) {
    // Both ends are given as world positions. The width falls with health, from 0.3 at full to
    // 0.15 at half.
    link->useWorldSpace = true;
    link->SetWidth(Utilities::Remap(static_cast<float>(hp), 0, static_cast<float>(maxHP), 0, 0.3f));
    link->SetPositions({transform().position(), BossPosition()});
  }
}

// Finds the boss the same way SetUpKind does. It may run more than once, and does nothing when the
// boss is already gone.
void OrbiterShield::ClearBossImmunity() {
  GameObject* boss = attachedEnemy ? &attachedEnemy->gameObject() : world().FindWithTag("Boss");
  if (!boss) return;
  if (auto* bossHp = boss->GetComponent<BossHP>()) bossHp->_isImmune = false;
}

Routine OrbiterShield::DestroyOrbiter() {
  SpawnDeathParticles(world(), sprite ? sprite->transform().position() : transform().position(), vfxSpawnAmount);
  HidePips();
  for (GameObject* o : {sprite.get(), spriteDecor1.get(), spriteDecor2.get()})
    if (o) o->SetActive(false);
  if (OrbitTargeter* t = rectile.get()) t->gameObject().SetActive(false);
  if (GameObject* bubble = shield.get()) {
    // A kill during the pop-in can find the scale-up still running; left alone, it would write the
    // same scale as the shrink below.
    Tweens::KillTarget(bubble);
    // Off at once, so that the shrinking bubble no longer blocks anything.
    if (auto* c = bubble->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
    Own(Tweens::ScaleTo(bubble, 0.0f, 0.3f)).SetEase(Ease::InBack);
  }
  Sequence lines = orbiterArena ? orbiterArena->DestroyAllLines() : Sequence();
  _scaleShield = false;
  if (LineRenderer* link = linkLine.get())
    Own(Tweens::ColorTo(link, [link] { return link->startColor; }, [link](Color c) { link->SetColor(c); },
                        Color(link->startColor.r, link->startColor.g, link->startColor.b, 0), 0.3f));
  // Cleared before the fades end, so the boss can be hurt while the bubble is still shrinking.
  ClearBossImmunity();
  GameObject* root = Root();
  if (lines.active()) {
    // Appended before Play, so the root, and the area's lines with it, goes only after their fade.
    // The lambda holds the root pointer and needs nothing from this component.
    lines.AppendCallback([root] { root->world().Destroy(root); });
    lines.Play();
  } else {
    // A very short area has no rungs and no line fade: the root goes once the bubble is gone.
    DelayedCall(LINE_FADE_SECONDS, [root] { root->world().Destroy(root); });
  }
  co_return;
}

// Without this, destroying the root directly would leave the boss immune.
void OrbiterShield::OnDestroy() { ClearBossImmunity(); }

void OrbiterShield::RegisterMove() {
  MoveRegistry::Register<"OrbiterShield", OrbiterShield>({"OrbiterShield", [](GameObject& root) {
    World& w = root.world();
    GameObject& orbiter = BuildCommonTemplate(root);
    for (const char* name : {"Ring1", "Ring2"}) {
      auto* r = w.CreateObject(name, &orbiter)->AddComponent<SpriteRenderer>();
      // name[4] is the digit in "Ring1" or "Ring2"; ring 1 is the smaller one.
      r->shape = Shape::Ring(name[4] == '1' ? 0.85f : 1.05f, name[4] == '1' ? 0.75f : 0.97f);
      r->color = KeyColor(GameGreys::Enemy);
    }
    auto* link = w.CreateObject("Link", &orbiter)->AddComponent<LineRenderer>();
    link->SetColor(KeyColor(GameGreys::Enemy, 0.6f));
    // Two placeholder points; UpdateKind sets the real ends every frame.
    link->SetPositions({{0, 0, 0}, {0, 0, 0}});
    GameObject* bubble = w.CreateObject("Shield", &root);
    bubble->SetTag("OrbiterShield");
    auto* c = bubble->AddComponent<CircleCollider2D>();
    c->SetRadius(1);
    c->SetTrigger(true);
    auto* s = bubble->AddComponent<SpriteRenderer>();
    s->shape = Shape::Ring(1, 0.93f, 48);
    s->color = KeyColor(GameGreys::Enemy, 0.8f);
    // Added last, when the children that OnCreate looks up exist.
    orbiter.AddComponent<OrbiterShield>();
  }});
}

}  // namespace rr
