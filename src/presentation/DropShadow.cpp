#include "presentation/DropShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "presentation/Col_Effects.h"

namespace rr {

DropShadow* DropShadow::AddTo(SpriteRenderer& sprite, ShadowType type) {
  GameObject* o = sprite.world().CreateObject("Shadow", &sprite.gameObject());
  auto* look = o->AddComponent<SpriteRenderer>();
  look->SetSortingLayer("DropShadows");
  look->opacity = OPACITY;
  auto* shadow = o->AddComponent<DropShadow>();
  shadow->shadowType = type;
  shadow->parentSprite = &sprite;
  return shadow;
}

void DropShadow::OnStart() {
  _sprite = gameObject().GetComponent<SpriteRenderer>();
  if (const SpriteRenderer* p = parentSprite.get()) _lastParentPosition = p->transform().position();
  if (shadowType == ShadowType::bullet) {
    transform().SetPosition(_lastParentPosition + offset);
    Col_Effects::AddTo(world(), &gameObject());
  } else {
    transform().SetLocalPosition(offset);
  }
  if (outlineScale) transform().SetLocalScale(outlineSize);
}

void DropShadow::OnLateUpdate() {
  if (_vanishing) return;
  const SpriteRenderer* p = parentSprite.get();
  if (!p || p->isBeingDestroyed()) {
    Vanish();
    return;
  }
  if (SpriteRenderer* s = _sprite.get()) {
    s->shape = p->shape;
    s->color = p->color;
  }
  transform().SetEulerAngles(p->transform().eulerAngles());
  if (shadowType == ShadowType::normal) {
    // The offset stays a world offset however the sprite turns.
    transform().SetPosition(p->transform().position() + offset);
    return;
  }
  _lastParentPosition = p->transform().position();
  _age += Time::deltaTime();
  if (_age < bulletDelay) return;
  const Vector3 goal = _lastParentPosition + offset;
  const Vector3 at = transform().position();
  transform().SetPosition(at + (goal - at) * Mathf::Clamp01(Time::deltaTime() * bulletShadowSpeed));
}

void DropShadow::Vanish() {
  _vanishing = true;
  SpriteRenderer* s = _sprite.get();
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::ScaleTo(&gameObject(), transform().localScale() * VANISH_GROW, VANISH_GROW_TIME));
  if (s) seq.Append(Tweens::FadeTo(s, [s] { return s->color; }, [s](Color c) { s->color = c; }, 0.0f, VANISH_FADE_TIME));
  seq.AppendCallback([this] { world().Destroy(&gameObject()); });
  Own(seq);
}

}  // namespace rr
