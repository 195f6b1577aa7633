/*
 * Moves a beam through warning, sweep and closing on two clocks that both use flashTime: OnUpdate
 * counts _timeSpent to switch phase and advance the angle, while tweens handle width, colour and
 * the switching on of the collider. Place turns the angle into a pose each frame. _started and
 * _ended mark the phase, and _ranEndPhase keeps the natural closing from starting twice or after a
 * kill. Both ways of closing destroy the object when their tween completes.
 */
#include "enemies/lines/DoomLine.h"

#include <cmath>

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/SpriteOpacity.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerMovement.h"
#include "presentation/GameGreys.h"
#include "presentation/WarningBlink.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/lines.json";
constexpr float kLineWidth = 0.5f;     // local units
constexpr float kLineLength = 6.0f;    // local units
constexpr float kTrailTime = 0.2f;     // seconds a trail point stays (before the random stretch)
constexpr float kNarrowScale = 0.001f; // x scale while the warning starts
}  // namespace

void DoomLine::Place(float angle) {
  if (!attachedEnemy) return;
  Vector3 q = attachedEnemy->GetPositionAngle(angle, 1.0f);
  // Divides the point's world coordinates, which pulls it toward the world origin: (25, 0) becomes
  // (10, 0) at 2.5.
  Vector3 pos = q / positionModifier;
  Vector3 boss = attachedEnemy->transform().position();
  transform().SetPosition({pos.x, pos.y, transform().position().z});
  // The 90 comes off because the beam's length runs along its up axis: from (10, 0) with the boss
  // at the origin, atan2 gives 180, so z is 90 and up points along -x.
  float z = std::atan2(boss.y - pos.y, boss.x - pos.x) * Mathf::kRad2Deg - 90.0f;
  transform().SetEulerAngles({0, 0, z});
}

void DoomLine::OnStart() {
  // The collider is timed by the warning below, not by the contract's start delay.
  _player = world().FindWithTag("Player");
  _playerMovement = _player ? _player->GetComponent<PlayerMovement>() : nullptr;
  speed = -speed;
  _collider = gameObject().GetComponent<BoxCollider2D>();
  if (_collider) _collider->SetEnabled(false);
  // Tests the speed after its sign was turned, so a positive recorded Speed is what mirrors the
  // trails.
  if (speed < 0)
    for (GameObject* trail : {trail1.get(), trail2.get()})
      if (trail) {
        Vector3 p = trail->transform().position();
        trail->transform().SetPosition({p.x, -p.y, p.z});
      }
  // Saved before the narrowing, since the warning tween grows x back to this width.
  _scale = transform().localScale();
  transform().SetLocalScale({kNarrowScale, _scale.y, _scale.z});
  _currentAngle = trapPlayer && _playerMovement ? _playerMovement->angle : startAngle;
  Place(_currentAngle);

  _sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  // Kept so the colour can be put back once the warning's blinking is over.
  if (_sprite) _spriteColor = _sprite->color;
  AttackScene::Play(world(), "SFX_KAV_SlowSpinner");
  if (_sprite)
    if (auto* blink = _sprite->gameObject().GetComponent<SpriteOpacity>()) Utilities::BlinkSequence(*blink, flashTime);
  Sequence seq = Own(Tweens::NewSequence());
  seq.Append(Tweens::ScaleXTo(&gameObject(), _scale.x, flashTime)).SetEase(Ease::InOutSine);
  seq.OnComplete([this] {
    DelayedCall(collisionActivationDelay, [this] {
      // The sweep may already be over when this delayed call comes, for instance with activeTime
      // well below the 0.12 s delay; without the check it would switch the collider back on after
      // RunEndPhase had switched it off.
      if (_collider && !_ended) _collider->SetEnabled(true);
    });
    if (_sprite) _sprite->color = _spriteColor;
    ScaleTrails(2.0f, 2.5f);
  });
}

void DoomLine::ScaleTrails(float lo, float hi) {
  // Multiplies the present length, so calls compound: 0.2 s grows to between 0.4 and 0.5 s after
  // the warning, and a kill then cuts that to between 0.06 and 0.125 s.
  for (TrailRenderer* tr : gameObject().GetComponentsInChildren<TrailRenderer>(true)) tr->time *= Random::Range(lo, hi);
}

void DoomLine::OnUpdate() {
  float dt = world().time().deltaTime;
  // With Speed 30 and one second each of warning and sweep, the angle goes from 0 to about -10,
  // then -40, and the half-second closing adds about -5. When trapping, the ship's last angle in
  // the warning is where the sweep starts.
  if (!_started) {
    if (trapPlayer && _playerMovement) {
      _currentAngle = _playerMovement->angle;
      Place(_currentAngle);
    } else {
      Place(_currentAngle);
      _currentAngle += dt * speed / 3.0f;
    }
    if (_timeSpent >= flashTime) {
      _started = true;
      // From here activeTime is counted from the start of the sweep, not from spawning.
      _timeSpent = 0;
    }
  } else if (!_ended) {
    Place(_currentAngle);
    _currentAngle += dt * speed;
    if (_timeSpent >= activeTime) _ended = true;
  } else {
    Place(_currentAngle);
    _currentAngle += dt * speed / 3.0f;
    if (!_ranEndPhase) RunEndPhase();
  }
  _timeSpent += dt;
}

void DoomLine::RunEndPhase() {
  _ranEndPhase = true;
  if (_collider) _collider->SetEnabled(false);
  if (trail1) trail1->SetActive(false);
  if (trail2) trail2->SetActive(false);
  Sequence seq = Own(Tweens::NewSequence());
  seq.Append(Tweens::ScaleXTo(&gameObject(), 0.0f, kEndShrinkSeconds));
  if (_sprite) seq.Join(Tweens::FadeTo(_sprite.get(), 0.0f, kEndFadeSeconds).SetEase(Ease::OutSine));
  seq.SetEase(Ease::InOutSine);
  seq.OnStart([this] { AttackScene::Play(world(), "SFX_KAV_SpinnerFade_01"); });
  seq.OnComplete([this] { world().Destroy(&gameObject()); });
}

void DoomLine::KillAttack(KilledFrom from) {
  if (!gameObject().activeInHierarchy()) return;
  _ranEndPhase = true;  // the kill's narrowing replaces the end phase
  float seconds = from == KilledFrom::GameOver ? GAME_OVER_SHRINK_TIME : CLEAR_SHRINK_TIME;
  Own(Tweens::ScaleXTo(&gameObject(), 0.0f, seconds).SetEase(Ease::InBack)).OnComplete([this] {
    world().Destroy(&gameObject());
  });
  ScaleTrails(0.15f, 0.25f);
}

void DoomLine::RegisterMove() {
  MoveRegistry::Register<"DoomLine", DoomLine>({"DoomLine", [](GameObject& root) {
    World& w = root.world();
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({kLineWidth, kLineLength});
    auto* line = root.AddComponent<DoomLine>();
    line->flashTime = AttackScene::Tunable(kFile, "DoomLine", "flashTime", 1.0f, 0.01f, 10);
    // The lower limit of 0.1 keeps the divisor in Place away from 0.
    line->positionModifier = AttackScene::Tunable(kFile, "DoomLine", "positionModifier", 2.5f, 0.1f, 100);
    GameObject* sprite = w.CreateObject("Sprite", &root);
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->shape = Shape::Rectangle(kLineWidth, kLineLength);
    sr->color = KeyColor(GameGreys::Enemy);
    sprite->AddComponent<SpriteOpacity>();
    for (int i = 0; i < 2; ++i) {
      GameObject* trail = w.CreateObject(i == 0 ? "Trail1" : "Trail2", &root);
      trail->transform().SetLocalPosition({0, (i == 0 ? 1.0f : -1.0f) * kLineLength / 2, 0});
      auto* tr = trail->AddComponent<TrailRenderer>();
      tr->time = kTrailTime;
      tr->startWidth = kLineWidth;
      tr->startColor = KeyColor(GameGreys::Enemy, 0.5f);
      tr->endColor = KeyColor(GameGreys::Enemy, 0.0f);
      (i == 0 ? line->trail1 : line->trail2) = trail;
    }
  }});
}

}  // namespace rr
