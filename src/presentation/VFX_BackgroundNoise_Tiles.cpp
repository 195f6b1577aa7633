#include "presentation/VFX_BackgroundNoise_Tiles.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/EffectRandom.h"
#include "presentation/VFX_BackgroundNoise.h"

namespace rr {

void VFX_BackgroundNoise_Tiles::OnCreate() {
  _sprite = gameObject().GetComponent<SpriteRenderer>();
  Reroll();
}

void VFX_BackgroundNoise_Tiles::Reroll() {
  SpriteRenderer* sprite = _sprite.get();
  if (!sprite) return;
  const bool show = !possibleSprites.empty() && EffectRandom::Value() < chanceToSprite;
  sprite->SetEnabled(show);
  if (show)
    sprite->shape = possibleSprites[static_cast<size_t>(EffectRandom::Range(0, static_cast<int>(possibleSprites.size())))];
}

void VFX_BackgroundNoise_Tiles::OnUpdate() {
  const VFX_BackgroundNoise* g = grid.get();
  if (!g) return;
  const float dt = Time::deltaTime();
  _animationTimer += dt;
  if (_animationTimer >= g->tileAnimationSpeed) {
    _animationTimer = 0;
    Reroll();
  }
  if (g->version != VFX_BackgroundNoise::Version::Battle) return;
  _movementTimer += dt;
  if (_movementTimer > g->tileMovementSpeed) {
    _movementTimer = 0;
    Vector3 p = transform().localPosition();
    p.x += offsetStep;
    if (p.x >= maxXLocation) p.x = 0;
    transform().SetLocalPosition(p);
  }
}

}  // namespace rr
