/*
 * Moves a bomb through a small state machine: Travel slides it along the outline, Drift carries it
 * on while it can hurt, Rotate starts the vanishing and End leaves the rest to tweens. OnUpdate
 * advances the states, while a landed hit or KillAttack jumps straight to End. Position comes from
 * the timers in OnUpdate, whereas spin, scale and fading are tweens running beside it. An ending
 * therefore has to stop those tweens and keep the collider off.
 */
#include "enemies/bombs/Bomb.h"

#include <cmath>

#include "platform/audio/AudioManager.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSpinTurns = 360;       // degrees of the travel spin (times r1 in [0.9, 1.1])
constexpr float kSettleTurn = 80;       // degrees of the spin after landing (times r2 in [0.8, 1.2])
constexpr float kPopTime = 0.5f;        // seconds of the pop-in (times [0.6, 1])
constexpr float kHitShrinkTime = 0.2f;  // seconds of the shrink after a landed hit
constexpr float kVanishTime = 0.4f;     // seconds of the vanishing, plus up to kVanishSpread
constexpr float kVanishSpread = 0.2f;

Tween FadeSprite(SpriteRenderer* s, float alpha, float seconds) {
  return Tweens::FadeTo(
      s, [s] { return s->color; }, [s](Color c) { s->color = c; }, alpha, seconds);
}
}  // namespace

// The limits are inclusive: 1.5 gets the first cue, 2 the second and 2.6 the third.
std::string Bomb::ActiveCue(float activeTime) {
  if (activeTime <= 1.5f) return "SFX_KAV_BombActive(1.5)_01";
  if (activeTime <= 2.5f) return "SFX_KAV_BombActive(2.5)_01";
  return "SFX_KAV_BombActive(3)_01";
}

void Bomb::PlayCue(const std::string& cue) {
  if (AudioManager* audio = Find<AudioManager>()) audio->Play(cue);
}

float Bomb::GetOpacity() const { return _spriteRenderer ? _spriteRenderer->color.a : 0.0f; }
void Bomb::SetOpacity(float alpha) {
  if (_spriteRenderer) _spriteRenderer->color.a = alpha;
}

void Bomb::SwitchCollider(bool on) {
  if (_collider) _collider->SetEnabled(on);
}

// The angle is recorded even when there is no boss; only the move is skipped then.
void Bomb::Place(float angle) {
  _currentAngle = angle;
  if (attachedEnemy) transform().SetPosition(attachedEnemy->GetPositionAngle(angle, 1));
}

void Bomb::OnStart() {
  // The collider delay of the contract runs from the landing here, not from the start, so the
  // base's start-up delay is not used.
  _currentAngle = startAngle;
  _collider = gameObject().GetComponent<Collider2D>();
  SwitchCollider(false);
  _spriteRenderer = gameObject().GetComponentInChildren<SpriteRenderer>();

  PlayCue("SFX_KAV_BombSpawn_01");
  if (_spriteRenderer) {
    // Saved before the alpha is lowered, so that Land can bring back the full colour.
    _orgColor = _spriteRenderer->color;
    _spriteRenderer->color.a = SPAWN_ALPHA;
  }

  GameObject* self = &gameObject();
  Vector3 euler = transform().localEulerAngles();
  float travelTurn = Random::Range(0.9f, 1.1f) * kSpinTurns;
  // Both spin targets are measured from the starting rotation, so the second has to include the
  // first. With both random factors at 1 the bomb turns to 360 degrees while travelling and on to
  // 440 afterwards.
  float settleTurn = Random::Range(0.8f, 1.2f) * kSettleTurn;
  _internalRotation = Own(Tweens::NewSequence());
  _internalRotation
      .Append(Tweens::RotateLocalTo(self, euler + Vector3(0, 0, travelTurn), travelTime).SetEase(Ease::InOutSine))
      .AppendCallback([this] {
        // On landing the trails get longer: a time of 0.12 seconds becomes 0.24 to 0.3.
        for (Ref<GameObject>& t : trailArray)
          if (t)
            if (auto* trail = t->GetComponent<TrailRenderer>()) trail->time *= Random::Range(2.0f, 2.5f);
      })
      .Append(Tweens::RotateLocalTo(self, euler + Vector3(0, 0, travelTurn + settleTurn), _activeTime)
                  .SetEase(Ease::OutSine));

  // The pop-in starts from almost nothing and takes 0.3 to 0.5 seconds; OutBack overshoots full
  // size briefly before settling.
  transform().SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
  Own(Tweens::ScaleTo(self, 1.0f, Random::Range(0.6f, 1.0f) * kPopTime).SetEase(Ease::OutBack));

  if (_spriteRenderer) _blink = Utilities::BlinkSequence(*this, travelTime);

  if (!trailArray.empty()) {
    // The integer range excludes the size, so the index is valid; with two trails it is 0 or 1.
    int shown = Random::Range(0, static_cast<int>(trailArray.size()));
    for (int i = 0; i < static_cast<int>(trailArray.size()); ++i)
      if (trailArray[i]) trailArray[i]->SetActive(i == shown);
  }
  _bombState = BombState::Travel;
  Place(startAngle);
}

void Bomb::Land() {
  _bombState = BombState::Drift;
  Place(endAngle);  // the last travel step stops short of the end by one frame
  StopRoutine(_blink);
  // The blink can stop at any opacity, so the saved colour is put back whole.
  if (_spriteRenderer) _spriteRenderer->color = _orgColor;
  DelayedCall(collisionActivationDelay, [this] {
    // The bomb's state may have changed during the delay. With an active time of 0.1 seconds and a
    // delay of 0.12, the drift can end first, and without these checks the collider would come on
    // for a vanishing bomb.
    if (!_hasBeenHit && !_driftOver && !_killed) SwitchCollider(true);
  });
}

void Bomb::OnUpdate() {
  // This stands before the switch so that it also runs in End, while the sprite is fading.
  if (_trailsFollowAlpha && _spriteRenderer)
    for (Ref<GameObject>& t : trailArray)
      if (t)
        if (auto* trail = t->GetComponent<TrailRenderer>()) trail->opacity = _spriteRenderer->color.a;

  switch (_bombState) {
    case BombState::Travel: {
      if (!_phaseSoundPlayed) {
        _phaseSoundPlayed = true;
        PlayCue(ActiveCue(_activeTime));
      }
      // A sine ease in and out, from 0 to 1. Going from 10 to 50 degrees in 1 second, a quarter of
      // the time gives s of about 0.146 and an angle of about 15.9. A travel time of zero goes
      // straight to the end and avoids the division.
      float s = travelTime > 0 ? -(std::cos(kPi * _timeSpent / travelTime) - 1) / 2 : 1.0f;
      Place(startAngle + (endAngle - startAngle) * s);
      _timeSpent += Time::deltaTime();
      if (!_anticipationPlayed && _activeTime - ANTICIPATION_LEAD <= _timeSpent) {
        _anticipationPlayed = true;
        PlayCue("SFX_KAV_BombAnticipation_01");
      }
      if (_timeSpent >= travelTime) Land();
      break;
    }
    case BombState::Drift: {
      if (!drift) {
        _bombState = BombState::Rotate;
        break;
      }
      // A sine ease-out, fast at first. Drifting from 50 to 70 degrees over 3 seconds, the bomb is
      // at about 64.1 after 1.5 seconds.
      float t = _activeTime > 0 ? std::sin(kPi / 2 * Mathf::Clamp01(_driftTimeSpent / _activeTime)) : 1.0f;
      Place(endAngle + (driftEndAngle - endAngle) * t);
      _driftTimeSpent += Time::deltaTime();
      if (_activeTime <= _driftTimeSpent) {
        // The step above used the time before this frame was added, so the bomb is set exactly on
        // its final angle.
        Place(driftEndAngle);
        _bombState = BombState::Rotate;
        _driftOver = true;
        SwitchCollider(false);
        PlayCue("SFX_KAV_BombImpact_01");
      }
      break;
    }
    case BombState::Rotate:
      // Vanish moves the state to End at once, so its sequence is started by one update only.
      Vanish();
      break;
    case BombState::End:
      break;
  }
}

void Bomb::Vanish() {
  _bombState = BombState::End;
  float d = kVanishTime + Random::Range(0.0f, kVanishSpread);
  GameObject* self = &gameObject();
  FadeTrails();
  _mainRotation = Own(Tweens::NewSequence());
  _mainRotation.Append(Tweens::ScaleTo(self, 0.0f, d).SetEase(Ease::InBack));
  // Join runs the fade alongside the shrink, both over the same 0.4 to 0.6 seconds, and the bomb
  // is destroyed when the sequence completes.
  if (_spriteRenderer) _mainRotation.Join(FadeSprite(_spriteRenderer.get(), 0, d));
  _mainRotation.OnComplete([this] { world().Destroy(&gameObject()); });
}

// Cuts the trails to a tenth of their time and hands their opacity to OnUpdate, which copies the
// sprite's alpha from then on.
void Bomb::FadeTrails() {
  for (Ref<GameObject>& t : trailArray)
    if (t)
      if (auto* trail = t->GetComponent<TrailRenderer>()) trail->time *= 0.1f;
  _trailsFollowAlpha = true;
}

void Bomb::OnContactEnter(Collider2D& other) {
  // The flag is tested first, so HurtPlayer isn't called again once a hit has landed.
  if (_hasBeenHit || !HurtPlayer(other)) return;
  _hasBeenHit = true;
  SwitchCollider(false);
  _bombState = BombState::End;
  _internalRotation.Kill();
  _mainRotation.Kill();
  GameObject* self = &gameObject();
  // The pop-in or the vanishing may still be driving the scale, and would compete with the shrink
  // started below.
  Tweens::KillTarget(self);
  Own(Tweens::ScaleTo(self, 0.0f, kHitShrinkTime).SetEase(Ease::InCubic)).OnComplete([this] {
    world().Destroy(&gameObject());
  });
}

void Bomb::KillAttack(KilledFrom from) {
  if (!gameObject().activeInHierarchy()) return;
  // Tells the delayed call from Land not to switch the collider back on.
  _killed = true;
  SwitchCollider(false);
  _bombState = BombState::End;
  _internalRotation.Kill();
  _mainRotation.Kill();
  Tweens::KillTarget(&gameObject());
  FadeTrails();
  StandardShrinkAway(from);
}

void Bomb::RegisterTemplate() {
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/bombs.json"));
  float activeTime = tuning.NumberOr("Bomb", "activeTime", 3.0f, 0.1f, 30.0f);
  float radius = tuning.NumberOr("Bomb", "radius", 0.45f, 0.05f, 5.0f);
  float trailTime = tuning.NumberOr("Bomb", "trailTime", 0.12f, 0.0f, 5.0f);
  int damage = static_cast<int>(tuning.NumberOr("Bomb", "damage", 1, 0, 100));
  Templates::Register({"Bomb", [=](GameObject& root) {
                         World& w = root.world();
                         auto* sprite = w.CreateObject("Sprite", &root)->AddComponent<SpriteRenderer>();
                         sprite->shape = Shape::Circle(radius);
                         sprite->color = KeyColor(GameGreys::Enemy);
                         auto* col = root.AddComponent<CircleCollider2D>();
                         col->SetRadius(radius);
                         col->SetTrigger(true);
                         auto* bomb = root.AddComponent<Bomb>();
                         bomb->_activeTime = activeTime;
                         bomb->damage = damage;
                         bomb->collisionActivationDelay = 0.12f;
                         // Two trail variants, of which OnStart shows one: a radius of 0.45 gives
                         // widths of 0.54 and 0.27.
                         for (float width : {radius * 1.2f, radius * 0.6f}) {
                           GameObject* t = w.CreateObject("Trail", &root);
                           auto* trail = t->AddComponent<TrailRenderer>();
                           trail->time = trailTime;
                           trail->startWidth = width;
                           trail->startColor = KeyColor(GameGreys::Enemy, 0.6f);
                           trail->endColor = KeyColor(GameGreys::Enemy, 0.0f);
                           bomb->trailArray.push_back(t);
                         }
                       }});
}

}  // namespace rr
