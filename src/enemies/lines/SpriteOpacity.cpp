/*
 * Caches the sprite at creation; without one, reads give 0 and writes are dropped, so callers need
 * no check.
 */
#include "enemies/lines/SpriteOpacity.h"

#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"

namespace rr {

void SpriteOpacity::OnCreate() { _sprite = gameObject().GetComponent<SpriteRenderer>(); }

float SpriteOpacity::GetOpacity() const { return _sprite ? _sprite->color.a : 0.0f; }

void SpriteOpacity::SetOpacity(float alpha) {
  if (_sprite) _sprite->color.a = alpha;
}

}  // namespace rr
