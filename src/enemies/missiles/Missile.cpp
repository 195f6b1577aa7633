#include "enemies/missiles/Missile.h"

#include <cassert>
#include <cmath>

#include "enemies/missiles/MissileJuice.h"
#include "enemies/missiles/MissileValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
// The rotation about z whose up axis points along `dir`.
Quaternion UpAlong(Vector3 dir) {
  // Turning up (0, 1) by an angle a gives (-sin a, cos a), hence the swapped arguments and the
  // minus. For `dir` (1, 0) this is atan2(-1, 0), or -90 degrees.
  return Quaternion::Euler(0, 0, std::atan2(-dir.x, dir.y) * Mathf::kRad2Deg);
}
}  // namespace

Vector3 Missile::ToTarget() const {
  if (!target) return transform().up();
  Vector3 d = target->transform().position() - transform().position();
  // Distance and heading are measured in the plane; a difference in depth must not delay the lock.
  d.z = 0;
  return d;
}

void Missile::OnStart() {
  EnemyAttack::OnStart();
  target = world().FindWithTag("Player");
  Vector3 away = ToTarget() * -1.0f;
  if (away.magnitude() > 0) transform().SetRotation(UpAlong(away.normalized()));
  if (auto* audio = Find<AudioManager>()) audio->Play(SPAWN_CUE);
}

void Missile::TurnTowardTarget(float dt) {
  Vector3 to = ToTarget();
  // A zero vector has no direction to turn to.
  if (!target || to.magnitude() == 0) return;
  // Closes a share of the remaining angle: at `rotSpeed` 4 and a 0.02 s frame, 8 percent, so the
  // turn slows as it nears the target.
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), UpAlong(to.normalized()), dt * rotSpeed));
}

void Missile::OnUpdate() {
  if (_done) return;
  float dt = Time::deltaTime();
  AudioManager* audio = Find<AudioManager>();
  elapsedTime += dt;

  // Tested before the switch, so the frame that comes into range already aims instead of moving
  // once more.
  if (phase == 0 && target && ToTarget().magnitude() < stopHomingRange) {
    lockedVector = ToTarget().normalized();
    transform().SetRotation(UpAlong(lockedVector));
    phase = 1;
    if (audio) {
      audio->Stop(_phase1sound);
      audio->Play(STOP_CUE);
    }
  }

  switch (phase) {
    case 0:
      travelSpeed = curvePhaseZero.Evaluate(elapsedTime);
      rotSpeed = rotationCurve.Evaluate(elapsedTime);
      TurnTowardTarget(dt);
      transform().Translate(transform().up() * (travelSpeed * dt));
      if (!_followSoundPlaying) {
        _followSoundPlaying = true;
        if (audio) _phase1sound = audio->Play(HOMING_CUE, /*allowOverlap=*/true);
      }
      break;
    case 1:
      // The timer is tested before it is reduced. From 0.45 with 0.1 s frames, five frames aim and
      // leave it at -0.05; the sixth changes phase, and flight starts on the seventh.
      if (phaseOneTimer >= 0) {
        phaseOneTimer -= dt;
        TurnTowardTarget(dt);
        if (!_anticipationSoundPlaying) {
          _anticipationSoundPlaying = true;
          if (audio) audio->Play(ANTICIPATION_CUE);
        }
      } else {
        // Restarts the clock so that `curvePhaseTwo` is read from its beginning, not from the time
        // spent homing.
        elapsedTime = 0;
        phase = 2;
      }
      break;
    default:
      travelSpeed = curvePhaseTwo.Evaluate(elapsedTime);
      transform().Translate(transform().up() * (travelSpeed * dt));
      break;
  }

  // Runs after the move and in every phase; without an enemy there are no bounds to leave.
  if (attachedEnemy && !attachedEnemy->InBounds(transform().position())) Explode();
}

void Missile::Explode() {
  _done = true;
  const Template* t = Templates::Find(explosion);
  assert(t && "the missile explosion template is registered with the shooter");
  // Beside the shooter, under the attacks holder: the shooter goes when its last missile does.
  GameObject* shooter = gameObject().parent();
  GameObject* holder = shooter && shooter->parent() ? shooter->parent() : shooter;
  CarryOn(*Instantiate(*t, holder, transform().position(), Quaternion::identity()));
  if (auto* audio = Find<AudioManager>()) {
    audio->Stop(_phase1sound);
    audio->Play(IMPACT_CUE);
  }
  world().Destroy(&gameObject());
}

void Missile::OnContactEnter(Collider2D& other) {
  if (_done || !other.gameObject().CompareTag("Player")) return;
  HurtPlayer(other);  // gone whether or not the hit landed, without an explosion
  _done = true;
  if (auto* audio = Find<AudioManager>()) audio->Stop(_phase1sound);
  world().Destroy(&gameObject());
}

void Missile::RegisterTemplate() {
  Templates::Register({"Missile", [](GameObject& root) {
                         const MissileValues& v = MissileValues::Authored();
                         GameObject* sprite = root.world().CreateObject("Sprite", &root);
                         auto* body = sprite->AddComponent<SpriteRenderer>();
                         // The nose lies on +y because flight follows the up axis. A 0.7 by 0.3
                         // body has its tip at (0, 0.35) and its tail corners at (0.15, -0.35) and
                         // (-0.15, -0.35).
                         body->shape = Shape::Polygon({{0, v.bodyLength * 0.5f},
                                                       {v.bodyWidth * 0.5f, -v.bodyLength * 0.5f},
                                                       {-v.bodyWidth * 0.5f, -v.bodyLength * 0.5f}});
                         body->color = KeyColor(GameGreys::Enemy);
                         // Placed on the child so that stretching the sprite leaves the collider
                         // on the root at its size.
                         sprite->AddComponent<MissileJuice>();
                         auto* collider = root.AddComponent<BoxCollider2D>();
                         collider->SetSize({v.bodyWidth, v.bodyLength});
                         collider->SetTrigger(true);
                         auto* m = root.AddComponent<Missile>();
                         m->stopHomingRange = v.stopHomingRange;
                         m->phaseOneTimer = v.phaseOneTimer;
                         m->curvePhaseZero = v.curvePhaseZero;
                         m->curvePhaseTwo = v.curvePhaseTwo;
                         m->rotationCurve = v.rotationCurve;
                       }});
}

}  // namespace rr
