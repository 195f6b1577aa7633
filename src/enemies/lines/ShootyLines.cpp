/*
 * Spreads a row of shots evenly over an angle range, slides them out one after another and then
 * releases them in the same order. OnStart creates the shots, MoveShootersOut animates them, and
 * Fire sets releaseShot on each, after which the shot moves itself. _lines keeps its size and
 * order throughout, so Fire can walk it by index and RemoveShot can compare the count of departed
 * shots with it. A kill replaces the running coroutine with PullBack, which draws the unreleased
 * shots back in.
 */
#include "enemies/lines/ShootyLines.h"

#include <cmath>

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/LineShot.h"
#include "enemies/lines/ShootyCarrier.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "fight/EnemyBase.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/lines.json";
constexpr int kFlashes = 4;             // flashes of a shooter coming out
constexpr float kKillFadeSeconds = 0.1f;
constexpr float kKillAlphaFactor = 0.25f;
constexpr float kKillSpeedFactor = 4.0f;

// The added 90 degrees makes 0 point up: angle 0 gives (0, 1) and angle 90 gives (-1, 0), to the
// left.
Vector3 Direction(float angle) {
  float r = (angle + 90.0f) * Mathf::kDeg2Rad;
  return {std::cos(r), std::sin(r), 0};
}
}  // namespace

// The range includes both ends, so 5 shots from -40 to 40 are 80 / 4 = 20 degrees apart. A single
// shot sits at startRange.
float ShootyLines::Step() const {
  return shotCount > 1 ? (endRange - startRange) / static_cast<float>(shotCount - 1) : 0.0f;
}

void ShootyLines::OnStart() {
  GameObject* parent = gameObject().parent();
  if (parent && parent->CompareTag("Orbiter")) {
    auto* c = parent->GetComponent<CircleCollider2D>();
    _innerBossRadius = c ? c->radius() : kFallbackInnerRadius;
    isOrbiter = true;
  } else {
    if (attachedEnemy) transform().SetPosition(attachedEnemy->transform().position());
    auto* c = attachedEnemy ? attachedEnemy->gameObject().GetComponent<CircleCollider2D>() : nullptr;
    _innerBossRadius = c ? c->radius() : kFallbackInnerRadius;
    // A boss without a circle collider: the edge of its drawn core.
    if (!c && attachedEnemy && attachedEnemy->bossSprite) {
      Bounds2 b = attachedEnemy->bossSprite->bounds();
      if (b.valid && b.max.x > b.min.x) _innerBossRadius = (b.max.x - b.min.x) / 2;
    }
  }
  const Template* t = Templates::Find(isOrbiter ? lineShotOrbiterTemplate : lineShotTemplate);
  float step = Step();
  for (int i = 0; t && i < shotCount; ++i) {
    GameObject* shot = Instantiate(*t, &gameObject());
    shot->transform().SetLocalPosition({0, 0, 0});
    shot->transform().SetEulerAngles({0, 0, startRange + static_cast<float>(i) * step});
    if (auto* ls = shot->GetComponent<LineShot>()) {
      ls->travelSpeed = travelSpeed;
      ls->outOfBoundsSpeedMultiplier = outOfBoundsSpeedMultiplier;
      ls->attachedEnemy = attachedEnemy;
      ls->shootySpawner = this;
    }
    _lines.push_back(shot);
    // Adds up the time until the first shot is fired. With 5 shots and a delay of 0.5 it starts at
    // 2.5, and MoveShootersOut counts it down to 1.0 at the fourth shooter, the first value under
    // 1.128, where the anticipation cue plays.
    _timeLeft += delay;
  }
  StartRoutine(MoveShootersOut());
  transform().SetLocalScale({1, 1, 1});
}

Routine ShootyLines::MoveShootersOut() {
  _currentAngle = startRange;
  _shootAngleDiff = shotCount > 1 ? Step() : (endRange - startRange) / 2.0f;
  // Each shooter creeps for as long as the whole row takes to appear, 2 seconds for 5 shots at
  // 0.5. With a move time of 0.25 its sequence lasts 2.25 seconds, and its turn to fire comes 2.5
  // seconds after it set out.
  float creep = delay * static_cast<float>(shotCount - 1);
  for (auto& ref : _lines) {
    GameObject* shot = ref.get();
    if (!shot) continue;
    Vector3 out = Direction(_currentAngle) * _innerBossRadius;
    Vector3 further = out + Direction(_currentAngle) * (_innerBossRadius * _teaseMultiplier);
    Sequence s = Own(Tweens::NewSequence());
    s.Append(Tweens::MoveLocalTo(shot, out, shooterMoveTime));
    s.Append(Tweens::MoveLocalTo(shot, further, creep));
    s.OnStart([this] { AttackScene::Play(world(), "SFX_KAV_ShootyLinesSpawn_01"); });
    if (auto* sprite = shot->GetComponentInChildren<SpriteRenderer>())
      s.Insert(0, Tweens::FadeTo(sprite, 0.0f, shooterMoveTime + creep).SetEase(Easing(Ease::Flash, kFlashes)));
    _bootSequences.push_back(s);
    _currentAngle += _shootAngleDiff;
    if (!_anticipated && _timeLeft <= kAnticipationTimeLeft) {
      _anticipated = true;
      AttackScene::Play(world(), "SFX_KAV_ShootyLinesAnticipation_01");
    }
    co_await WaitSeconds(delay);
    _timeLeft -= delay;
  }
  if (isChildOfOrbiter)
    if (GameObject* parent = gameObject().parent())
      if (auto* carrier = parent->GetComponentInParent<ShootyCarrier>()) carrier->ShootingJuiceStop();
  StartRoutine(Fire());
}

Routine ShootyLines::Fire() {
  for (size_t i = 0; i < _lines.size(); ++i) {
    GameObject* parent = gameObject().parent();
    // The sequence moves the shot in its parent's space, so it must end before the shot changes
    // parent. Release follows with no wait between, because OnUpdate destroys a fan that has no
    // children left.
    if (parent && parent->CompareTag("Orbiter")) {
      while (i < _bootSequences.size() && _bootSequences[i].active()) co_await NextFrame();
      if (GameObject* shot = _lines[i].get()) shot->SetParent(AttackScene::Holder(world()), true);
    }
    GameObject* shot = _lines[i].get();
    if (!shot) continue;
    if (auto* ls = shot->GetComponent<LineShot>()) ls->releaseShot = true;
    AttackScene::Play(world(), i == 0 ? "SFX_KAV_ShootyLinesFirstFire_01" : "SFX_KAV_ShootyLinesFire_01");
    co_await WaitSeconds(delay);
  }
}

// Every call counts as one departed shot, so a shot must report no more than once.
void ShootyLines::RemoveShot(GameObject& line) {
  _deadLines.push_back(&line);
  if (_deadLines.size() >= _lines.size()) world().Destroy(&gameObject());
}

void ShootyLines::OnUpdate() {
  // Also ends a fan that never got a shot, because its template wasn't found or shotCount is 0.
  if (gameObject().children().empty()) world().Destroy(&gameObject());
}

void ShootyLines::KillAttack(KilledFrom) {
  if (!gameObject().activeInHierarchy()) return;
  // The sequences drive the same local positions as PullBack and would pull against it.
  // StopAllRoutines likewise has to come before PullBack starts, or it would stop that too.
  for (Sequence& s : _bootSequences)
    if (s.active()) s.Kill();
  StopAllRoutines();
  for (auto it = _lines.rbegin(); it != _lines.rend(); ++it) {
    GameObject* shot = it->get();
    auto* ls = shot ? shot->GetComponent<LineShot>() : nullptr;
    if (!ls || !ls->releaseShot) continue;
    for (SpriteRenderer* sr : shot->GetComponentsInChildren<SpriteRenderer>())
      Tweens::FadeTo(sr, sr->color.a * kKillAlphaFactor, kKillFadeSeconds);
    for (Collider2D* c : shot->GetComponents<Collider2D>()) c->SetEnabled(false);
    ls->travelSpeed *= kKillSpeedFactor;
  }
  StartRoutine(PullBack());
}

Routine ShootyLines::PullBack() {
  for (auto it = _lines.rbegin(); it != _lines.rend(); ++it) {
    GameObject* shot = it->get();
    auto* ls = shot ? shot->GetComponent<LineShot>() : nullptr;
    if (!shot || (ls && ls->releaseShot)) continue;
    World* w = &world();
    // The callback holds the world and the shot, not the fan, whose component PullBack destroys at
    // its end.
    Tweens::MoveLocalTo(shot, {0, 0, 0}, kPullBackSeconds).OnComplete([w, shot] { w->Destroy(shot); });
    _currentAngle -= _shootAngleDiff;
    co_await WaitSeconds(kPullBackSeconds);
  }
  // The fan's behaviour ends here; its object and the released shots stay until they leave the
  // screen (shots already released no longer report back).
  bool anyReleased = false;
  // Released shots that are still children would be destroyed along with the fan's object, so they
  // keep it alive; those already moved to the holder don't need it.
  for (auto& ref : _lines)
    if (ref)
      if (auto* ls = ref->GetComponent<LineShot>()) {
        ls->shootySpawner = nullptr;
        anyReleased = anyReleased || (ls->releaseShot && ref->parent() == &gameObject());
      }
  if (!anyReleased) world().Destroy(&gameObject());
  world().Destroy(this);
}

void ShootyLines::RegisterMove() {
  LineShot::RegisterTemplates();
  MoveRegistry::Register<"ShootyLines", ShootyLines>({"ShootyLines", [](GameObject& root) {
    auto* s = root.AddComponent<ShootyLines>();
    s->shooterMoveTime = AttackScene::Tunable(kFile, "ShootyLines", "shooterMoveTime", 0.25f, 0.01f, 10);
    s->_teaseMultiplier = AttackScene::Tunable(kFile, "ShootyLines", "teaseMultiplier", 1.5f, 0, 10);
  }});
}

}  // namespace rr
