/*
 * Plays a slice as one tween sequence: a wait of flashTime, a shake of activeTime, a fade of
 * fadeTime, then the destruction of the object; with times of 1, 1 and 0.25 that is 2.25 seconds.
 * Callbacks between the steps switch the collider. An accepted hit or a KillAttack cuts the
 * sequence short through StopTweens. The flag _ending keeps those two exits from both running, and
 * _shaking tells a late delayed call that its shake is over.
 */
#include "enemies/slices/Triangle.h"

#include <cmath>

#include "enemies/slices/SlicesTuning.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kWarningAlpha = 0.5f;  // opacity of the slice while it warns
constexpr int kSliceOrder = 5;         // drawn above the boss's body
}  // namespace

void Triangle::OnCreate() {
  _collider = gameObject().GetComponent<Collider2D>();
  _sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!hitVFXSpawn) hitVFXSpawn = gameObject().FindChild("HitSpawn");
}

void Triangle::OnStart() {
  // The slice keeps its own collider timing (off through the warning, on a little after the
  // shake starts), so the base class's delay from the start is not used.
  if (auto* audio = Find<AudioManager>()) audio->Play("SFX_KAV_Triangle_01");
  SetCollider(false);
  SetOpacity(kWarningAlpha);
  if (_sprite) _blink = Utilities::BlinkSequence(*this, flashTime);

  GameObject* self = &gameObject();
  _sequence = Own(Tweens::NewSequence());
  _sequence.AppendInterval(flashTime);
  _sequence.AppendCallback([this] {
    _shaking = true;
    // This call runs beside the sequence, so it checks the flags again when it fires. With
    // activeTime 1 and a delay of 0.2 the collider is on for about 0.8 seconds; with a delay
    // longer than activeTime the call finds _shaking false and the collider stays off.
    DelayedCall(collisionActivationDelay, [this] {
      if (!_shaking || _ending) return;
      _dangerous = true;
      SetCollider(true);
    });
  });
  _sequence.Append(Tweens::ShakePosition(self, activeTime, shakeStr, SHAKE_VIBRATO, shakeRng, false, true));
  _sequence.AppendCallback([this] {
    _shaking = false;
    _dangerous = false;
    SetCollider(false);
  });
  if (_sprite) _sequence.Append(Tweens::FadeTo(_sprite, 0.0f, fadeTime));
  else _sequence.AppendInterval(fadeTime);
  World* w = &world();
  _sequence.OnComplete([w, self] { w->Destroy(self); });
}

void Triangle::OnContactEnter(Collider2D& other) {
  // _ending is tested first, so HurtPlayer is not called again once a hit has landed or a kill has
  // begun.
  if (_ending || !HurtPlayer(other)) return;
  _ending = true;
  if (const Template* vfx = Templates::Find(hitVFX)) {
    Vector3 at = hitVFXSpawn ? hitVFXSpawn->transform().position() : transform().position();
    Instantiate(*vfx, nullptr, at, transform().rotation());
  }
  StopTweens();
  world().Destroy(&gameObject());
}

void Triangle::KillAttack(KilledFrom) {
  if (!gameObject().activeInHierarchy() || _ending) return;
  _ending = true;
  // The running tweens must go before the new fade is made: StopTweens kills whatever targets the
  // sprite, and that would include this fade.
  StopTweens();
  SetCollider(false);
  GameObject* self = &gameObject();
  World* w = &world();
  if (_sprite) Own(Tweens::FadeTo(_sprite, 0.0f, fadeTime)).OnComplete([w, self] { w->Destroy(self); });
  else DelayedCall(fadeTime, [w, self] { w->Destroy(self); });
}

float Triangle::GetOpacity() const { return _sprite ? _sprite->color.a : 0.0f; }

void Triangle::SetOpacity(float alpha) {
  if (_sprite) _sprite->color.a = alpha;
}

void Triangle::SetCollider(bool on) {
  if (_collider) _collider->SetEnabled(on);
}

// Clearing both flags makes a pending activation call leave the collider alone. The collider
// itself is not switched off here; KillAttack does that, and OnContactEnter destroys the object
// instead.
void Triangle::StopTweens() {
  _sequence.Kill();
  Tweens::KillTarget(&gameObject());
  if (_sprite) Tweens::KillTarget(_sprite);
  StopRoutine(_blink);
  _shaking = false;
  _dangerous = false;
}

void Triangle::RegisterTemplate() {
  Templates::Register({"Triangle", [](GameObject& root) {
    const SlicesTuning& t = SlicesTuning::Get();
    // A triangle from the centre out along +x, opening sliceAngle degrees.
    float half = t.sliceAngle * 0.5f * Mathf::kDeg2Rad;
    // The wedge is symmetric about +x, so turning the object by an angle aims its middle there.
    // With sliceLength 10 and sliceAngle 30 the half angle is 15 degrees and the far corners are
    // (10, -2.68) and (10, 2.68).
    std::vector<Vector2> corners = {{0, 0},
                                    {t.sliceLength, -t.sliceLength * std::tan(half)},
                                    {t.sliceLength, t.sliceLength * std::tan(half)}};
    auto* sr = root.AddComponent<SpriteRenderer>();
    sr->shape = Shape::Polygon(corners);
    sr->color = KeyColor(GameGreys::Enemy, kWarningAlpha);
    sr->sortingOrder = kSliceOrder;
    auto* col = root.AddComponent<PolygonCollider2D>();
    col->SetTrigger(true);
    col->SetPoints(corners);
    auto* slice = root.AddComponent<Triangle>();
    slice->collisionActivationDelay = t.collisionActivationDelay;
    slice->flashTime = t.flashTime;
    slice->fadeTime = t.fadeTime;
    slice->activeTime = t.activeTime;
    slice->shakeStr = t.shakeStr;
    slice->shakeRng = t.shakeRng;
    // As a child it turns and scales with the slice, so the hit effect appears at the middle of
    // the far edge whatever the slice's angle.
    root.world().CreateObject("HitSpawn", &root)->transform().SetLocalPosition({t.sliceLength, 0, 0});
  }});
  Templates::Register({"TriangleHit", [](GameObject& root) {
    auto* burst = root.AddComponent<ParticleBurst>();
    burst->count = 12;            // particles
    burst->lifetime = 0.4f;       // seconds
    burst->startColor = KeyColor(GameGreys::Enemy);
    burst->endColor = KeyColor(GameGreys::Enemy, 0.0f);
    burst->destroyWhenDone = true;
  }});
}

}  // namespace rr
