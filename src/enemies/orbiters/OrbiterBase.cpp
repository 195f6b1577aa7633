/*
 * Carries an orbiter around the boss and shows its hit points as a ring of pips. OnCreate finds
 * the parts by name, and OnStart settles the angle range and starts the root's scale-up, whose
 * completion runs GoLive: area, kind's routine, pips, collider. From then on OnUpdate moves the
 * body and spaces the pips, and OnLateUpdate slides the last pip by its share of health.
 * TakeDamage lowers hp, which both of these and the kinds read, and at zero hands over to
 * DestroyOrbiter. BuildCommonTemplate must keep the child names OnCreate looks up.
 */
#include "enemies/orbiters/OrbiterBase.h"

#include <cmath>

#include "enemies/orbiters/OrbiterArea.h"
#include "enemies/orbiters/OrbiterTuning.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "enemies/orbiters/OrbitTargeter.h"
#include "presentation/GameGreys.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttack.h"

namespace rr {

namespace {

// Offset from the centre: 0 degrees lies on +x and 90 on +y, so (90, 0.9) gives (0, 0.9, 0).
Vector3 OnCircle(float degrees, float radius) {
  float r = degrees * Mathf::kDeg2Rad;
  return {std::cos(r) * radius, std::sin(r) * radius, 0};
}

}  // namespace

// An orbiter without a parent counts as its own root, so callers that scale or destroy the root
// always get an object.
GameObject* OrbiterBase::Root() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent : &gameObject();
}

Vector3 OrbiterBase::BossPosition() const {
  return attachedEnemy ? attachedEnemy->transform().position() : Vector3{0, 0, 0};
}

void OrbiterBase::OnCreate() {
  const OrbiterTuning& t = OrbiterTuning::Authored();
  hpPerSegment = t.hpPerSegment;
  maxSegmentDistance = t.maxSegmentDistance;
  minSegmentDistance = t.minSegmentDistance;
  _collider = gameObject().GetComponent<CircleCollider2D>();
  if (!targetSprite) targetSprite = gameObject().FindChild("Sprite");
  if (!hpSegmentHolder) hpSegmentHolder = gameObject().FindChild("Pips");
  // The area is a sibling of the orbiter, not a child, so the search goes through the root's
  // children.
  if (!arena) {
    for (GameObject* sibling : Root()->children())
      if (auto* a = sibling->GetComponent<OrbiterArea>()) arena = a;
  }
}

void OrbiterBase::OnStart() {
  EnemyAttack::OnStart();
  if (!attachedEnemy) {
    if (GameObject* boss = world().FindWithTag("Boss")) attachedEnemy = boss->GetComponent<EnemyBase>();
  }
  // Stays off during the pop-in; GoLive turns it on.
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(false);
  // A reversed range means a clockwise start: 300 to 60 becomes 60 to 300 with direction -1. This
  // has to come before the startAngle check, which expects the lower bound first.
  if (minAngle >= maxAngle) {
    std::swap(minAngle, maxAngle);
    currentDirection = -1;
  } else {
    currentDirection = 1;
  }
  if (startAngle == -1) {
    Angle = Random::Range(minAngle, maxAngle);
  } else if (startAngle < minAngle || startAngle > maxAngle) {
    Log::Error(Format("Start angle {0} is not between min and max angle: ({1}, {2})", startAngle, minAngle, maxAngle));
    // Returning here skips the tween, so GoLive never runs: no pips, no routine, and the collider
    // stays off. The flag also stops OnUpdate, and with it UpdateKind.
    _failed = true;
    return;
  } else {
    Angle = startAngle;
  }
  // hp must hold its full value by now, since the pip count and the kinds' health scales are
  // worked out against maxHP.
  maxHP = hp;
  _segmentRotationSpeed = 2 * std::fabs(speed);
  transform().SetPosition(BossPosition() + OnCircle(Angle, distanceFromBoss));
  GameObject* root = Root();
  root->transform().SetLocalScale({0, 0, 0});
  // KillAttack can take hp to 0 during the pop-in. The check keeps an orbiter that is already
  // dying from starting its Ability and switching its collider back on.
  Own(Tweens::ScaleTo(root, 1.0f, POP_IN_TIME)).SetEase(Ease::OutBack).OnComplete([this] {
    if (hp > 0) GoLive();
  });
  SetUpKind();
}

void OrbiterBase::GoLive() {
  if (OrbiterArea* a = arena.get()) a->BuildArea(areaSize);
  StartRoutine(Ability());
  BuildPips();
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(true);
  _setup = true;
}

void OrbiterBase::PlacePip(GameObject& pip, float angleDegrees, float distance) const {
  pip.transform().SetLocalPosition(OnCircle(angleDegrees, distance));
  pip.transform().SetLocalEulerAngles({0, 0, angleDegrees - 90});  // up points away from the orbiter
}

void OrbiterBase::BuildPips() {
  GameObject* holder = hpSegmentHolder.get();
  const Template* pipTemplate = Templates::Find(hpSegment);
  if (!holder || !pipTemplate || hpPerSegment <= 0) return;
  // Rounds up so that a remainder gets its own pip: 25 HP at 10 per pip makes 3, at 0, 120 and 240
  // degrees.
  int n = static_cast<int>(std::ceil(static_cast<float>(maxHP) / hpPerSegment));
  for (int k = 0; k < n; ++k) {
    GameObject* pip = Instantiate(*pipTemplate, holder);
    PlacePip(*pip, k * 360.0f / static_cast<float>(n), maxSegmentDistance);
    _pips.emplace_back(pip);
  }
}

void OrbiterBase::HidePips() {
  if (GameObject* holder = hpSegmentHolder.get()) holder->SetActive(false);
}

void OrbiterBase::OnUpdate() {
  if (_failed) return;
  float dt = Time::deltaTime();
  Angle += speed * currentDirection * dt;
  // Only exactly 0 and 360 make a full circle; other ranges bounce between their ends. fmod keeps
  // the sign, so a clockwise lap runs from 0 down towards -360, which sine and cosine take as
  // well.
  if (minAngle == 0 && maxAngle == 360) {
    Angle = std::fmod(Angle, 360.0f);
  } else if (Angle >= maxAngle) {
    Angle = maxAngle;
    currentDirection = -1;
  } else if (Angle <= minAngle) {
    Angle = minAngle;
    currentDirection = 1;
  }
  transform().SetPosition(BossPosition() + OnCircle(Angle, distanceFromBoss));
  // Brings the body back from the jump TakeDamage gave it. The clamp keeps a long frame from
  // carrying it past the centre.
  if (GameObject* body = targetSprite.get())
    body->transform().SetLocalPosition(Vector3::Lerp(body->transform().localPosition(), {0, 0, 0}, Mathf::Clamp01(dt * 12)));
  if (GameObject* holder = hpSegmentHolder.get()) {
    Vector3 e = holder->transform().localEulerAngles();
    holder->transform().SetLocalEulerAngles({e.x, e.y, e.z + _segmentRotationSpeed * dt});
  }
  // _glide starts at 1, so this waits until TakeDamage removes a pip and sets it to 0. TakeDamage
  // also refills _glideFrom with one angle for each pip left, which keeps the index below valid.
  if (_glide < 1 && !_pips.empty()) {
    _glide += PIP_GLIDE_SPEED * dt;
    float n = static_cast<float>(_pips.size());
    for (size_t k = 0; k < _pips.size(); ++k) {
      if (!_pips[k]) continue;
      float to = static_cast<float>(k) * 360.0f / n;
      // DeltaAngle takes the short way round. When 5 pips become 4, the pip at 216 degrees is read
      // back as -144 and must reach 270: it turns 54 degrees, not 414.
      float at = _glideFrom[k] + Mathf::DeltaAngle(_glideFrom[k], to) * Mathf::Clamp01(_glide);
      // Keeps the current distance, so that the re-spacing doesn't undo the inward slide from
      // OnLateUpdate.
      float d = _pips[k]->transform().localPosition().magnitude();
      PlacePip(*_pips[k], at, d);
    }
  }
  UpdateKind();
}

void OrbiterBase::OnLateUpdate() {
  if (_pips.empty() || !_pips.back() || hpPerSegment <= 0) return;
  GameObject& last = *_pips.back();
  // The part of the last pip's hit points still left. With 25 HP, 10 per pip and 3 pips it is (25
  // - 20) / 10 = 0.5, which puts the pip halfway between the two distances.
  float share = (static_cast<float>(hp) - hpPerSegment * static_cast<float>(_pips.size() - 1)) / hpPerSegment;
  float d = Mathf::Lerp(minSegmentDistance, maxSegmentDistance, share);
  Vector3 at = last.transform().localPosition();
  // A pip exactly at the centre has no direction to normalize, so it moves up the holder's y axis.
  Vector3 dir = at.magnitude() > 0 ? at.normalized() : Vector3{0, 1, 0};
  last.transform().SetLocalPosition(Vector3::Lerp(at, dir * d, Mathf::Clamp01(Time::deltaTime() * 5)));
}

void OrbiterBase::TakeDamage(int takenDamage) {
  // Hits on a dying orbiter end here, so DestroyOrbiter starts only once.
  if (hp <= 0) return;
  hp -= takenDamage;
  if (GameObject* body = targetSprite.get())
    body->transform().SetLocalPosition(
        {Random::Range(-SHAKE_RANGE, SHAKE_RANGE), Random::Range(-SHAKE_RANGE, SHAKE_RANGE), 0});
  if (hp > 0) {
    // With 3 pips of 10 HP, the third goes once hp is 20 or less. The last remaining pip is never
    // dropped here.
    if (_pips.size() > 1 && static_cast<float>(hp) <= hpPerSegment * static_cast<float>(_pips.size() - 1)) {
      if (_pips.back()) world().Destroy(_pips.back().get());
      _pips.pop_back();
      _glideFrom.clear();
      for (const auto& p : _pips) {
        // A missing pip still adds an entry, to keep _glideFrom in step with _pips.
        Vector3 at = p ? p->transform().localPosition() : Vector3{0, 1, 0};
        _glideFrom.push_back(std::atan2(at.y, at.x) * Mathf::kRad2Deg);
      }
      _glide = 0;
    }
    return;
  }
  // Leaves the player attack's list and loses its collider before the death routine starts, so the
  // fading orbiter is no longer a target.
  if (GameObject* player = world().FindWithTag("Player"))
    for (PlayerAttack* a : player->GetComponents<PlayerAttack>()) a->RemoveOrbiter(&gameObject());
  if (CircleCollider2D* c = _collider.get()) c->SetEnabled(false);
  StartRoutine(DestroyOrbiter());
}

// Passing all of hp lands exactly on 0; on a dead orbiter TakeDamage returns at once.
void OrbiterBase::KillAttack(KilledFrom /*from*/) { TakeDamage(hp); }

void OrbiterBase::OnContactEnter(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) Log::Error("Orbiter should not be able to collide with player");
}

GameObject& OrbiterBase::BuildCommonTemplate(GameObject& root) {
  // The pip template is shared by the orbiter kinds, so only the first call registers it.
  if (!Templates::Find("OrbiterHpPip"))
    Templates::Register({"OrbiterHpPip", [](GameObject& pip) {
      auto* s = pip.AddComponent<SpriteRenderer>();
      s->shape = Shape::Rectangle(0.12f, 0.3f);
      s->color = KeyColor(GameGreys::Enemy);
    }});
  World& w = root.world();
  GameObject* orbiter = w.CreateObject("Orbiter", &root);
  orbiter->SetTag(TAG);
  auto* body = orbiter->AddComponent<CircleCollider2D>();
  body->SetRadius(0.6f);
  body->SetTrigger(true);
  GameObject* sprite = w.CreateObject("Sprite", orbiter);
  auto* s = sprite->AddComponent<SpriteRenderer>();
  s->shape = Shape::RegularPolygon(6, 0.55f);
  s->color = KeyColor(GameGreys::Enemy);
  w.CreateObject("Pips", orbiter);

  GameObject* area = w.CreateObject("Area", &root);
  area->AddComponent<PolygonCollider2D>()->SetTrigger(true);
  for (const char* name : {"Left", "Right", "LeftDash", "RightDash"}) {
    auto* l = w.CreateObject(name, area)->AddComponent<LineRenderer>();
    l->SetWidth(std::string_view(name).ends_with("Dash") ? 0.05f : 0.1f);
    l->SetColor(KeyColor(GameGreys::Enemy));
    l->useWorldSpace = false;
  }
  area->AddComponent<OrbiterArea>();

  GameObject* reticle = w.CreateObject("Targeter", &root);
  auto* r = reticle->AddComponent<SpriteRenderer>();
  r->shape = Shape::Ring(0.9f, 0.8f);
  r->color = KeyColor(GameGreys::Extra, 0);
  auto* t = reticle->AddComponent<OrbitTargeter>();
  t->orbiter = orbiter;
  return *orbiter;
}

// The bursts get no parent, so they outlive the destruction of the orbiter's root.
void OrbiterBase::SpawnDeathParticles(World& w, Vector3 at, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* p = w.CreateObject("OrbiterDeath");
    p->transform().SetPosition(at + Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0});
    auto* burst = p->AddComponent<ParticleBurst>();
    burst->count = 10;
    burst->startColor = KeyColor(GameGreys::Enemy);
    burst->endColor = KeyColor(GameGreys::Enemy, 0);
    burst->destroyWhenDone = true;
  }
}

}  // namespace rr
