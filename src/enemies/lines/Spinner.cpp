/*
 * Sets up a beam in its starting pose and hands the rest to one tween sequence: a small warning
 * turn, the main turn, and a fade that destroys the object. OnStart does this work once, and the
 * collider is switched from the main turn's callbacks, so it follows the tween's timing.
 * RegisterMove builds both beam shapes and the trails, and OnStart picks the shape and places the
 * trails to suit the cast.
 */
#include "enemies/lines/Spinner.h"

#include "enemies/lines/AttackScene.h"
#include "enemies/lines/SpriteOpacity.h"
#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"
#include "presentation/WarningBlink.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/lines.json";
constexpr float kBeamWidth = 0.3f;      // local units
constexpr float kBeamLength = 10.0f;    // local units of the whole beam (half: 5)
constexpr float kTrailTime = 0.35f;     // seconds a trail point stays
constexpr float kKillSeconds = 1.0f;    // seconds of the kill's collapse
}  // namespace

void Spinner::SetCollider(bool on) {
  if (_collider) _collider->SetEnabled(on);
}

void Spinner::OnStart() {
  // The collider is timed by the sequence below, not by the contract's start delay.
  _collider = gameObject().GetComponent<BoxCollider2D>();
  Transform& t = transform();
  Vector3 s = t.localScale();
  // A boss of size 6 gives a scale of 1.4, so the beam of 10 local units becomes 14 long; size 12
  // gives 2.8. A custom length is used directly as the scale, not as world units.
  s.y = customLength > 0 ? customLength : LengthFor(attachedEnemy ? attachedEnemy->size : 6.0f);
  t.SetLocalScale(s);
  if (attachedEnemy) t.SetPosition(attachedEnemy->transform().position());
  if (full) full->SetActive(!isHalf);
  if (half) half->SetActive(isHalf);
  if (isHalf && _collider) {
    // Centre 2.5 and height 4.6 make the box span 0.2 to 4.8, just inside the drawn half beam from
    // 0 to 5.
    _collider->SetOffset({_collider->offset().x, kHalfColliderOffsetY});
    _collider->SetSize({_collider->size().x, kHalfColliderHeight});
  }
  t.SetEulerAngles({0, 0, startAngle});
  _endRotation = {0, 0, endAngle};
  float sign = startAngle > endAngle ? 1.0f : -1.0f;
  // From 0 to 90 the sign is -1, so trail1 goes to x = -0.5, the side that leads at the beam's
  // upper end in a counter-clockwise turn.
  for (auto [trail, x] : {std::pair{trail1.get(), sign * kTrailOffsetX}, std::pair{trail2.get(), -sign * kTrailOffsetX}})
    if (trail) {
      Vector3 p = trail->transform().localPosition();
      trail->transform().SetLocalPosition({x, p.y, p.z});
    }

  SetCollider(false);
  _sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  if (_sprite) _sprite->color.a = 0.5f;
  AttackScene::Play(world(), "SFX_KAV_SpinnerSpawn_01", /*allowOverlap=*/true);
  if (_sprite)
    if (auto* blink = _sprite->gameObject().GetComponent<SpriteOpacity>()) Utilities::BlinkSequence(*blink, flashTime);

  Easing e = isLinear ? Easing(Ease::Linear) : Tweens::DefaultEase();
  // The tease takes the sign of endAngle and is part of the total. For 90 the turns are 10 and 80,
  // for -90 they are -10 and -80. Both are relative, so a start of 30 and an endAngle of 90 finish
  // at 120.
  float tease = endAngle >= 0 ? teaseRotationAngle : -teaseRotationAngle;
  GameObject* self = &gameObject();
  Sequence seq = Own(Tweens::NewSequence());
  seq.Append(Tweens::RotateTo(self, {0, 0, tease}, flashTime).SetRelative().SetEase(e));
  // The collider comes on collisionActivationDelay seconds into this turn, so the turn has to last
  // longer than that for the switch-off to come last.
  seq.Append(Tweens::RotateTo(self, {0, 0, endAngle - tease}, time)
                 .SetRelative()
                 .SetEase(e)
                 .OnStart([this] { DelayedCall(collisionActivationDelay, [this] { SetCollider(true); }); })
                 .OnComplete([this] { SetCollider(false); }));
  // Without a sprite an empty call of the same length takes the fade's place, so the callbacks
  // below still run and the object is still destroyed.
  Tween fade = _sprite ? Tweens::FadeTo(_sprite.get(), 0.0f, fadeTime) : Tweens::DelayedCall(fadeTime, [] {});
  seq.Append(fade.OnStart([this] {
                   AttackScene::Play(world(), "SFX_KAV_SpinnerFade_01");
                   if (trail1) trail1->SetActive(false);
                   if (trail2) trail2->SetActive(false);
                 })
                 .OnComplete([this] { world().Destroy(&gameObject()); }));
}

void Spinner::KillAttack(KilledFrom) {
  if (!gameObject().activeInHierarchy()) return;
  // InQuart starts slowly: halfway through the second the beam has lost 1/16 of its length, and
  // most of the collapse comes at the end. The turn's sequence isn't stopped here.
  Own(Tweens::ScaleYTo(&gameObject(), 0.0f, kKillSeconds).SetEase(Ease::InQuart)).OnComplete([this] {
    world().Destroy(&gameObject());
  });
}

void Spinner::RegisterMove() {
  MoveRegistry::Register<"Spinner", Spinner>({"Spinner", [](GameObject& root) {
    World& w = root.world();
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({kBeamWidth, kBeamLength});
    auto* spinner = root.AddComponent<Spinner>();
    spinner->teaseRotationAngle = AttackScene::Tunable(kFile, "Spinner", "teaseRotationAngle", 10.0f, -360, 360);
    spinner->flashTime = AttackScene::Tunable(kFile, "Spinner", "flashTime", 1.0f, 0.01f, 10);
    spinner->fadeTime = AttackScene::Tunable(kFile, "Spinner", "fadeTime", 0.25f, 0.01f, 10);
    GameObject* full = w.CreateObject("Full", &root);
    auto* fs = full->AddComponent<SpriteRenderer>();
    fs->shape = Shape::Rectangle(kBeamWidth, kBeamLength);
    fs->color = KeyColor(GameGreys::Enemy);
    full->AddComponent<SpriteOpacity>();
    GameObject* half = w.CreateObject("Half", &root);
    // A centre at 2.5 with a height of 5 makes the half beam start at the pivot and end at the
    // same tip as the full one.
    half->transform().SetLocalPosition({0, kBeamLength / 4, 0});
    auto* hs = half->AddComponent<SpriteRenderer>();
    hs->shape = Shape::Rectangle(kBeamWidth, kBeamLength / 2);
    hs->color = KeyColor(GameGreys::Enemy);
    half->AddComponent<SpriteOpacity>();
    spinner->full = full;
    spinner->half = half;
    for (int i = 0; i < 2; ++i) {
      GameObject* trail = w.CreateObject(i == 0 ? "Trail1" : "Trail2", &root);
      trail->transform().SetLocalPosition({0, kBeamLength / 2, 0});
      auto* tr = trail->AddComponent<TrailRenderer>();
      tr->time = kTrailTime;
      tr->startColor = KeyColor(GameGreys::Enemy, 0.6f);
      tr->endColor = KeyColor(GameGreys::Enemy, 0.0f);
      (i == 0 ? spinner->trail1 : spinner->trail2) = trail;
    }
  }});
}

}  // namespace rr
