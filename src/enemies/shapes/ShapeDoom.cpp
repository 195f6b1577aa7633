/*
 * Runs the whole attack as one tween sequence that OnStart builds around a child picked from the
 * template. The sequence scales the outline and the fill, while its callbacks switch the collider
 * on and off, stop the spin and finally destroy the object. The collider sits on the root and not
 * on the fill, so OnUpdate copies the fill's scale into it. KillAttack drops the sequence and puts
 * a shrink in its place that ends in the same destruction. RegisterMove builds the template, and
 * OnStart relies on the child and part names given there.
 */
#include "enemies/shapes/ShapeDoom.h"

#include "fight/MoveRegistry.h"
#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

bool ShapeDoom::PunchScaleFor(int32_t size, float* punch) {
  switch (size) {
    case 80: *punch = 0.2f; return true;
    case 160: *punch = 0.15f; return true;
    case 320: *punch = 0.1f; return true;
    case 640: *punch = 0.05f; return true;
    default: return false;
  }
}

bool ShapeDoom::triggerOn() const { return myCollider && myCollider->enabled(); }

void ShapeDoom::SetTrigger(bool on) {
  if (myCollider) myCollider->SetEnabled(on);
}

void ShapeDoom::OnStart() {
  EnemyAttack::OnStart();
  transform().SetPosition(Vector3(x, y, 0));
  transform().SetLocalEulerAngles(Vector3(0, 0, rotation));

  // The name joins the shape and the digits, so a misspelt shape or an unlisted size finds no
  // child. Both parts then stay empty, and the steps below check for that.
  GameObject* chosen = gameObject().FindChild(ChildName(shape, size));
  if (chosen) {
    chosen->SetActive(true);
    for (GameObject* c : chosen->children()) c->SetActive(true);
    attackObj = chosen->FindChild("Filled");
    emptyObj = chosen->FindChild("Empty");
  }
  for (Ref<GameObject>* part : {&attackObj, &emptyObj})
    if (*part) (*part)->transform().SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));

  _targetColliderSize = size;
  if (shape == "square") {
    auto* source = attackObj ? attackObj->GetComponent<BoxCollider2D>() : nullptr;
    if (source) {
      _myBox = gameObject().AddComponent<BoxCollider2D>();
      // Only a starting size: SizeTrigger overwrites it on the next update.
      _myBox->SetSize(source->size());
      myCollider = _myBox.get();
    }
  } else if (shape == "circle") {
    auto* source = attackObj ? attackObj->GetComponent<CircleCollider2D>() : nullptr;
    if (source) {
      _myCircle = gameObject().AddComponent<CircleCollider2D>();
      _myCircle->SetRadius(source->radius());
      myCollider = _myCircle.get();
    }
  } else {
    Log::Error(SHAPE_ERROR);
  }
  if (myCollider) {
    myCollider->SetTrigger(true);
    SetTrigger(false);
  }

  if (AudioManager* audio = Find<AudioManager>()) audio->Play("SFX_KAV_DoomSquareSpawn");
  // The punch is chosen before the sequence is built, because the tween is given its value there.
  if (!PunchScaleFor(size, &_punchScale)) {
    Log::Error(SIZE_ERROR);
    _punchScale = DEFAULT_PUNCH;
  }

  // The timeline; a missing part keeps its place in time.
  float full = 1 + extraScale;
  // With the default 5 s to fill, the outline pops in for 0.5 s, the fill grows for 4.7 s, the
  // punch takes 0.3 s and the fade 0.25 s: 5.75 s in all. The trigger is on from 0.5 s to 5.5 s.
  _sequence = Own(Tweens::NewSequence());
  if (emptyObj)
    _sequence.Append(Tweens::ScaleTo(emptyObj.get(), full, POP_TIME).SetEase(Ease::OutBack));
  else
    _sequence.AppendInterval(POP_TIME);
  _sequence.AppendCallback([this] { SetTrigger(true); });
  // The punch is taken out of the fill time, so a timeToFill of 0.3 or less leaves no time for the
  // growth.
  float fill = timeToFill - _punchScaleTime;
  if (attackObj)
    _sequence.Append(Tweens::ScaleTo(attackObj.get(), full, fill).SetEase(Ease::Linear));
  else
    _sequence.AppendInterval(fill);
  // Zero makes OnUpdate skip the rotation, so the shape stands still for the punch and the fade.
  _sequence.AppendCallback([this] { rotationSpeed = 0; });
  if (attackObj)
    _sequence.Append(Tweens::PunchScale(attackObj.get(), Vector3(1, 1, 1) * _punchScale, _punchScaleTime, 5, 0.3f)
                         .SetEase(bumpCurve));
  else
    _sequence.AppendInterval(_punchScaleTime);
  _sequence.AppendCallback([this] {
    SetTrigger(false);
    if (emptyObj) emptyObj->SetActive(false);
    if (AudioManager* audio = Find<AudioManager>()) audio->Play("SFX_KAV_DoomSquareLand");
  });
  SpriteRenderer* fillSprite = attackObj ? attackObj->GetComponent<SpriteRenderer>() : nullptr;
  if (fillSprite)
    _sequence.Append(Tweens::FadeTo(
        fillSprite, [fillSprite] { return fillSprite->color; }, [fillSprite](Color c) { fillSprite->color = c; }, 0,
        FADE_TIME));
  else
    _sequence.AppendInterval(FADE_TIME);
  _sequence.OnComplete([this] { world().Destroy(&gameObject()); });
}

// Turns the fill's current scale into world units. At scale 1 a 320 square gets 320 / 16 * 0.95 =
// 19 units a side against 20 of art, and a 320 circle gets a radius of 320 / 32 = 10.
void ShapeDoom::SizeTrigger() {
  if (!attackObj) return;
  Vector3 s = attackObj->transform().localScale();
  float side = static_cast<float>(_targetColliderSize);
  if (_myBox) {
    _myBox->SetSize(Vector2(s.x * side / SQUARE_PIXELS_PER_UNIT * SQUARE_TRIGGER_SHARE,
                            s.y * side / SQUARE_PIXELS_PER_UNIT * SQUARE_TRIGGER_SHARE));
  } else if (_myCircle) {
    _myCircle->SetRadius(s.x * side / CIRCLE_PIXELS_PER_UNIT);
  }
}

void ShapeDoom::OnUpdate() {
  if (rotationSpeed != 0) transform().Rotate(Vector3(0, 0, rotationSpeed * Time::deltaTime()));
  // A misspelt shape was reported once at the start; it has no trigger to follow.
  SizeTrigger();
}

void ShapeDoom::OnContactEnter(Collider2D& other) { HurtPlayer(other); }
void ShapeDoom::OnContactStay(Collider2D& other) { HurtPlayer(other); }

void ShapeDoom::KillAttack(KilledFrom /*from*/) {
  // The flag keeps a second call from starting another shrink on the same parts.
  if (!gameObject().activeInHierarchy() || _killed) return;
  _killed = true;
  SetTrigger(false);
  // Left running, the old sequence could switch the trigger back on and would go on scaling the
  // parts against the shrink.
  _sequence.Kill();
  Sequence shrink = Own(Tweens::NewSequence());
  if (emptyObj) shrink.Join(Tweens::ScaleTo(emptyObj.get(), 0.0f, KILL_TIME));
  if (attackObj) shrink.Join(Tweens::ScaleTo(attackObj.get(), 0.0f, KILL_TIME));
  if (!emptyObj && !attackObj) shrink.AppendInterval(KILL_TIME);
  shrink.OnComplete([this] { world().Destroy(&gameObject()); });
}

void ShapeDoom::RegisterMove() {
  // The file is read once, at registration, and the builder below keeps copies of both numbers.
  // The cast drops the fraction of the damage, so 2.7 becomes 2.
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/shapes.json"));
  int damage = static_cast<int>(tuning.NumberOr("ShapeDoom", "damage", 1, 0, 100));
  float outline = tuning.NumberOr("ShapeDoom", "outlineWidth", 0.2f, 0.01f, 5.0f);
  MoveRegistry::Register<"ShapeDoom", ShapeDoom>(
      {"ShapeDoom", [=](GameObject& root) {
         World& w = root.world();
         for (const char* shapeName : {"square", "circle"})
           for (int32_t px : {80, 160, 320, 640}) {
             // Two shapes in four sizes give eight children, each left inactive until OnStart
             // switches on the one it needs.
             GameObject* child = w.CreateObject(ChildName(shapeName, px), &root);
             GameObject* filled = w.CreateObject("Filled", child);
             GameObject* empty = w.CreateObject("Empty", child);
             auto* fill = filled->AddComponent<SpriteRenderer>();
             auto* line = empty->AddComponent<SpriteRenderer>();
             fill->color = KeyColor(GameGreys::Enemy, 0.8f);
             line->color = KeyColor(GameGreys::Enemy);
             if (std::string(shapeName) == "square") {
               float side = static_cast<float>(px) / SQUARE_PIXELS_PER_UNIT;
               fill->shape = Shape::Square(side);
               line->shape = Shape::Square(side);
               auto* box = filled->AddComponent<BoxCollider2D>();
               box->SetSize(Vector2(side, side));
               box->SetEnabled(false);  // a size to copy, never a contact
             } else {
               // This is a radius: 320 pixels give 10 units, so the circle spans 20, as wide as
               // the 320 square.
               float radius = static_cast<float>(px) / CIRCLE_PIXELS_PER_UNIT;
               fill->shape = Shape::Circle(radius);
               line->shape = Shape::Circle(radius);
               auto* circle = filled->AddComponent<CircleCollider2D>();
               circle->SetRadius(radius);
               circle->SetEnabled(false);
             }
             line->shape.outlineWidth = outline;
             child->SetActive(false);
           }
         root.AddComponent<ShapeDoom>()->damage = damage;
       }});
}

}  // namespace rr
