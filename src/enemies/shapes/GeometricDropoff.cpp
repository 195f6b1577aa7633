/*
 * Counts down over the ship, then drops a square or circle where the ship is and lets it grow
 * until it can hurt. OnStart picks one of the prepared children and starts CountDown, which calls
 * Drop; Drop's sequence switches the collider on and starts FadeOut, which ends in DestroyAll.
 * During the count the object is a child of the player and follows it; Drop detaches it.
 * KillAttack can cut in at either stage and also ends in DestroyAll.
 */
#include "enemies/shapes/GeometricDropoff.h"

#include <stdexcept>

#include "enemies/shapes/ShapeDoom.h"
#include "fight/MoveRegistry.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/text/WorldText.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
// The sprite is given as the tween's target, so Tweens::KillTarget on it ends these fades. The
// lambdas hold the bare pointer, so the sprite has to outlive the tween.
Tween FadeSprite(SpriteRenderer* s, float alpha, float seconds) {
  return Tweens::FadeTo(
      s, [s] { return s->color; }, [s](Color c) { s->color = c; }, alpha, seconds);
}
Tween FadeText(WorldText* t, float alpha, float seconds) {
  return Tweens::FadeTo(
      t, [t] { return t->color; }, [t](Color c) { t->color = c; }, alpha, seconds);
}
}  // namespace

// Without an audio manager the cue is skipped and the attack goes on.
void GeometricDropoff::PlayCue(const std::string& cue) {
  if (AudioManager* audio = Find<AudioManager>()) audio->Play(cue);
}

void GeometricDropoff::OnStart() {
  EnemyAttack::OnStart();
  // OnUpdate scales the drift against these two starting values, so they are taken before anything
  // can change the fields.
  _startDrift = driftRotation;
  _startFadeTime = fadeTime;

  _player = world().FindWithTag("Player");
  if (!_player) throw std::runtime_error("Player not found");
  gameObject().SetParent(_player.get(), false);
  transform().SetLocalPosition(Vector3(0, 0, 0));

  if (!ShapeDoom::PunchScaleFor(size, &_punchScale)) Log::Error(ShapeDoom::SIZE_ERROR);

  // A shape and size with no matching child leave this null. The steps that follow check for that,
  // and the count-down still runs.
  _activeShape = gameObject().FindChild(ShapeDoom::ChildName(shape, size));
  if (_activeShape) {
    float s = 1 + extraScale;
    _activeShape->transform().SetLocalScale(Vector3(s, s, s));
    _activeShape->SetActive(true);
    if (_activeShape->transform().childCount() > 0) _activeShapeOutline = &_activeShape->transform().GetChild(0)->gameObject();
    _spriteRenderer = _activeShape->GetComponent<SpriteRenderer>();
  }

  if (shape == "square") {
    if (_activeShape) _myCollider = _activeShape->GetComponent<BoxCollider2D>();
  } else if (shape == "circle") {
    if (_activeShape) _myCollider = _activeShape->GetComponent<CircleCollider2D>();
  } else {
    Log::Error(SHAPE_ERROR);
  }
  // The shape must not hurt while it hangs over the ship; Drop's sequence turns the collider on.
  if (_myCollider) _myCollider->SetEnabled(false);

  if (_spriteRenderer) _spriteRenderer->color.a = SHAPE_ALPHA;
  if (_activeShape) _activeShape->transform().SetLocalEulerAngles(Vector3(0, 0, Random::Range(0.0f, 360.0f)));

  if (!dropoffText) dropoffText = gameObject().GetComponentInChildren<WorldText>(true);
  if (dropoffText) {
    static const Vector3 kOffsets[] = {{TEXT_OFFSET, 0, 0}, {-TEXT_OFFSET, 0, 0}, {0, TEXT_OFFSET, 0}, {0, -TEXT_OFFSET, 0}};
    // Picks one of four sides: right, left, above or below the centre.
    dropoffText->transform().SetLocalPosition(kOffsets[Random::Range(0, 4)]);
  }
  _countDown = StartRoutine(CountDown());
}

// Each blink takes 85% of `blinkTime` to fade the number out and 15% to bring in the next. With 3
// blinks of 1 s the waits end at 0.85, 1, 1.85, 2, 2.85 and 3 s, and the drop follows; with 0
// blinks it drops at once.
Routine GeometricDropoff::CountDown() {
  Color remembered;
  if (_spriteRenderer) {
    _spriteRenderer->color.a = SHAPE_ALPHA;
    remembered = _spriteRenderer->color;
  }
  WorldText* text = dropoffText.get();
  // The waits keep to one schedule from the start, so frame steps do not add up over the blinks.
  const float begin = Time::time();
  float at = 0;
  // The small tolerance keeps a frame that lands a rounding error short of the mark from costing
  // one more frame.
  auto until = [begin](float t) { return WaitUntil{[begin, t] { return Time::time() - begin >= t - 1e-4f; }}; };
  for (int i = blinksToDrop; i >= 1; --i) {
    if (text) {
      text->SetText(std::to_string(i));
      Own(FadeText(text, 0, blinkTime * 0.85f).SetEase(Ease::InCirc));
    }
    PlayCue("KAV_SFX_Countdown" + std::to_string(i));
    co_await until(at += blinkTime * 0.85f);
    // Two yoyo loops go out and back, so the blink lasts 30% of `blinkTime` and its second half
    // runs into the next count.
    if (_spriteRenderer) Own(FadeSprite(_spriteRenderer.get(), 0, blinkTime * 0.15f).SetLoops(2, LoopType::Yoyo));
    if (text) {
      text->SetText(std::to_string(i - 1));
      Own(FadeText(text, 1, blinkTime * 0.15f).SetEase(Ease::OutCubic));
    }
    // Set from the blink's number instead of added to, so the 0.85 steps leave no rounding error
    // behind.
    co_await until(at = (blinksToDrop - i + 1) * blinkTime);
  }
  // The last blink is only halfway here, with the sprite near alpha 0. Drop ends that tween
  // itself.
  if (_spriteRenderer) _spriteRenderer->color = remembered;
  Drop();
}

void GeometricDropoff::Drop() {
  _dropped = true;
  PlayCue("KAV_SFX_CountdownSpawn");
  if (dropoffText) {
    // The last number may still be fading in; ending that tween first keeps two fades from working
    // on the same colour.
    Tweens::KillTarget(dropoffText.get());
    Own(FadeText(dropoffText.get(), 0, timeToActivate * 0.4f));
  }
  // Keeps the world pose this time, so the shape stays where the ship was and no longer follows
  // it.
  gameObject().SetParent(world().FindWithTag("AttacksHolder"), true);

  if (_activeShape && _spriteRenderer) {
    // The shadow shows the full-size landing area while the real shape grows inside it. It is a
    // sibling, so the shrink of this object below does not reach it, and its world scale must be
    // copied before that shrink.
    GameObject* shadow = world().CreateObject("Geometric Shadow", gameObject().parent());
    shadow->transform().SetPosition(transform().position());
    shadow->transform().SetRotation(_activeShape->transform().rotation());
    shadow->transform().SetLocalScale(_activeShape->transform().lossyScale());
    auto* sprite = shadow->AddComponent<SpriteRenderer>();
    sprite->shape = _spriteRenderer->shape;
    sprite->color = _spriteRenderer->color;
    sprite->color.a = SHAPE_ALPHA;
    if (_activeShapeOutline)
      if (auto* from = _activeShapeOutline->GetComponent<SpriteRenderer>()) {
        auto* line = world().CreateObject("Outline", shadow)->AddComponent<SpriteRenderer>();
        line->shape = from->shape;
        line->color = from->color;
        line->color.a = 1;
      }
    _shapeClone = shadow;
  }

  if (_activeShapeOutline) _activeShapeOutline->SetActive(false);
  transform().SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
  if (_spriteRenderer) {
    // Ends the last count-down blink, which would otherwise go on writing the alpha that is set
    // next.
    Tweens::KillTarget(_spriteRenderer.get());
    _spriteRenderer->color.a = SHAPE_ALPHA;
  }

  // Fade and growth start together. With `timeToActivate` 1 the fade is done at 0.8 s and the
  // growth at 1 s; the callback then arms the shape, and the punch comes after it.
  Sequence s = Own(Tweens::NewSequence());
  if (_spriteRenderer) s.Append(FadeSprite(_spriteRenderer.get(), 1, timeToActivate * 0.8f).SetEase(Ease::InQuad));
  s.Join(Tweens::ScaleTo(&gameObject(), 1.0f, timeToActivate).SetEase(growEase));
  s.AppendCallback([this] {
    if (_myCollider) _myCollider->SetEnabled(true);
    if (_activeShapeOutline) _activeShapeOutline->SetActive(true);
    if (_shapeClone) world().Destroy(_shapeClone.get());
    // Started together with the punch, so `fadeTime` includes the punch's duration.
    _fadeOut = StartRoutine(FadeOut());
  });
  s.Append(Tweens::PunchScale(&gameObject(), Vector3(1, 1, 1) * _punchScale, PUNCH_TIME, 1, 0.5f));
}

Routine GeometricDropoff::FadeOut() {
  co_await WaitSeconds(fadeTime);
  // Off before the fade, so a shape that is fading out no longer hurts.
  if (_myCollider) _myCollider->SetEnabled(false);
  if (_spriteRenderer) co_await Own(FadeSprite(_spriteRenderer.get(), 0, FADE_OUT_TIME));
  DestroyAll();
}

void GeometricDropoff::DestroyAll() {
  // The shadow is not a child of this object and would stay behind if a kill came before the
  // activation removed it.
  if (_shapeClone) world().Destroy(_shapeClone.get());
  world().Destroy(&gameObject());
}

void GeometricDropoff::OnUpdate() {
  // The drift follows what is left of `fadeTime`: from a start drift of 90, a `fadeTime` lowered
  // from 2 to 1 gives 45, and an unchanged one keeps the full 90. The test avoids dividing by 0.
  if (_startFadeTime != 0) driftRotation = Mathf::Lerp(_startDrift, 0, 1 - fadeTime / _startFadeTime);
  if (_activeShape && _shouldRotate) _activeShape->transform().Rotate(Vector3(0, 0, driftRotation * Time::deltaTime()));
  // As a sibling the shadow does not inherit the spin, so the angle is copied each frame.
  if (_shapeClone && _activeShape) _shapeClone->transform().SetRotation(_activeShape->transform().rotation());
}

void GeometricDropoff::KillAttack(KilledFrom /*from*/) {
  // A second kill must not restart the fade that leads to DestroyAll.
  if (_killed) return;
  _killed = true;
  StopRoutine(_fadeOut);
  StopRoutine(_countDown);  // a kill during the count-down drops nothing
  if (_myCollider) _myCollider->SetEnabled(false);
  if (_spriteRenderer) {
    // Running fades on the sprite are ended first, so the kill fade alone drives the alpha down.
    // With no sprite there is nothing to fade and the object goes at once.
    Tweens::KillTarget(_spriteRenderer.get());
    Own(FadeSprite(_spriteRenderer.get(), 0, KILL_FADE_TIME)).OnComplete([this] { DestroyAll(); });
  } else {
    DestroyAll();
  }
}

void GeometricDropoff::RegisterMove() {
  // The file is read once, at registration; the template lambda captures the resulting numbers by
  // value.
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/shapes.json"));
  int damage = static_cast<int>(tuning.NumberOr("GeometricDropoff", "damage", 1, 0, 100));
  float outline = tuning.NumberOr("GeometricDropoff", "outlineWidth", 0.2f, 0.01f, 5.0f);
  MoveRegistry::Register<"GeometricDropoff", GeometricDropoff>(
      {"GeometricDropoff", [=](GameObject& root) {
         World& w = root.world();
         // Two shapes in four sizes give eight children, all inactive. OnStart finds one through
         // the same ShapeDoom::ChildName and activates it.
         for (const char* shapeName : {"square", "circle"})
           for (int32_t px : {80, 160, 320, 640}) {
             GameObject* child = w.CreateObject(ShapeDoom::ChildName(shapeName, px), &root);
             // Must stay the first child of the shape, since OnStart takes child 0 as the outline.
             GameObject* outlineObj = w.CreateObject("Outline", child);
             auto* fill = child->AddComponent<SpriteRenderer>();
             auto* line = outlineObj->AddComponent<SpriteRenderer>();
             fill->color = KeyColor(GameGreys::Enemy);
             line->color = KeyColor(GameGreys::Enemy);
             // Compared as a std::string, because == on two char pointers would compare addresses
             // instead of text.
             if (std::string(shapeName) == "square") {
               float side = static_cast<float>(px) / ShapeDoom::SQUARE_PIXELS_PER_UNIT;
               fill->shape = Shape::Square(side);
               line->shape = Shape::Square(side);
               auto* box = child->AddComponent<BoxCollider2D>();
               box->SetSize(Vector2(side, side) * ShapeDoom::SQUARE_TRIGGER_SHARE);
               box->SetTrigger(true);
             } else {
               float radius = static_cast<float>(px) / ShapeDoom::CIRCLE_PIXELS_PER_UNIT;
               fill->shape = Shape::Circle(radius);
               line->shape = Shape::Circle(radius);
               auto* circle = child->AddComponent<CircleCollider2D>();
               circle->SetRadius(radius);
               circle->SetTrigger(true);
             }
             // Set after the shape is assigned, as that assignment would overwrite the width.
             line->shape.outlineWidth = outline;
             child->AddComponent<ShapeContact>();
             child->SetActive(false);
           }
         GameObject* text = w.CreateObject("Count", &root);
         auto* t = text->AddComponent<WorldText>();
         t->color = KeyColor(GameGreys::UI);
         auto* d = root.AddComponent<GeometricDropoff>();
         d->damage = damage;
         d->dropoffText = t;
       }});
}

}  // namespace rr
