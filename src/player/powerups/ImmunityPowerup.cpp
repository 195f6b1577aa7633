/*
 * Runs a rotating square zone that grants immunity on contact, with no pick-up phase before it.
 * OnStart sizes the collider and starts a tween on `_spriteSize`, which OnUpdate copies to the
 * sprites through ApplySize. OnTrigger and OnContactEnd lead to PlayerEnterZone and
 * PlayerLeaveZone, which switch the health's immunity, the music's low-pass filter and the shadow
 * together. `_immune` pairs the two, and OnDestroy uses it to undo an entry that is still open.
 */
#include "player/powerups/ImmunityPowerup.h"

#include "fight/MoveRegistry.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"
#include "presentation/GameGreys.h"

namespace rr::Powerups {

void ImmunityPowerup::OnCreate() {
  _collider = gameObject().GetComponent<BoxCollider2D>();
  auto renderer = [this](const char* name) -> SpriteRenderer* {
    GameObject* o = gameObject().FindChild(name);
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
  };
  if (!spriteInside) spriteInside = renderer("Inside");
  if (!spriteOutside) spriteOutside = renderer("Outside");
  if (!shadow) shadow = renderer("Shadow");
}

void ImmunityPowerup::OnStart() {
  // The collider has its full size at once, a quarter unit wider than the sprites' final scale:
  // 1.25 for a radius of 1. Only the visuals grow in.
  if (BoxCollider2D* c = _collider.get()) c->SetSize({radius + 0.25f, radius + 0.25f});
  Place();
  _spriteSize = {0, 0};
  // Applied right away, so the sprites do not show at their built size before the first update.
  ApplySize();
  // The tween changes only the stored size, so nothing visible moves without the ApplySize call in
  // OnUpdate.
  Own(Tweens::Vector2To(this, [this] { return _spriteSize; }, [this](Vector2 v) { _spriteSize = v; }, Vector2{radius, radius},
                        0.3f))
      .SetEase(Ease::OutBack);
}

void ImmunityPowerup::ApplySize() {
  for (SpriteRenderer* s : {spriteInside.get(), spriteOutside.get()})
    if (s) s->transform().SetLocalScale({_spriteSize.x, _spriteSize.y, 1});
  // The mask takes a seventh of the sprite scale: a size of 3.5 gives 0.5.
  if (GameObject* mask = spriteMask.get()) mask->transform().SetLocalScale({_spriteSize.x / 7, _spriteSize.y / 7, 1});
}

void ImmunityPowerup::OnUpdate() {
  float dt = Time::deltaTime();
  ApplySize();
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, e.z + _rotationSpeed * dt});
  _activeTime += dt;
  // The two flags keep expiry from starting a second shrink after KillPowerUp or on later frames.
  if (_activeTime > activeTime && !_shrinking && !_dying) {
    _shrinking = true;
    ShrinkAndDestroy(KILL_SHRINK_TIME, Easing{Ease::OutQuad});
  }
}

void ImmunityPowerup::OnTrigger(Collider2D& other) {
  Log::Warning("Entered zone");
  GameObject& ship = other.gameObject();
  // A dashing ship leaves `_immune` unset, so the end of that contact changes nothing either.
  if (!ship.CompareTag("Player") || IsDashing(ship)) return;
  _player = &ship;
  // Must be set before PlayerEnterZone, which reads it to grant the immunity.
  _playerHP = ship.GetComponent<PlayerHP>();
  PlayerEnterZone();
}

void ImmunityPowerup::OnContactEnd(Collider2D& other) {
  if (other.gameObject().CompareTag("Player") && _immune) PlayerLeaveZone();
}

void ImmunityPowerup::PlayerEnterZone() {
  _immune = true;
  if (PlayerHP* hp = _playerHP.get()) hp->EnteredImmunityZone();
  if (MusicPlayer* music = Find<MusicPlayer>()) music->SetLowPass(true);
  if (SpriteRenderer* s = shadow.get()) Own(Tweens::FadeTo(s, SHADOW_ALPHA, 0.2f));
}

void ImmunityPowerup::PlayerLeaveZone() {
  _immune = false;
  if (PlayerHP* hp = _playerHP.get()) hp->LeftImmunityZone();
  if (MusicPlayer* music = Find<MusicPlayer>()) music->SetLowPass(false);
  if (SpriteRenderer* s = shadow.get()) Own(Tweens::FadeTo(s, 0.0f, 0.1f));
}

void ImmunityPowerup::KillPowerUp() {
  // Immunity is not ended here; that waits for the contact's end or OnDestroy.
  if (SpriteRenderer* s = shadow.get()) Own(Tweens::FadeTo(s, 0.0f, 0.1f));
  _shrinking = true;
  ShrinkAndDestroy();
}

void ImmunityPowerup::OnDestroy() {
  // Leaving counts also when the zone goes with the ship inside.
  if (_immune) PlayerLeaveZone();
}

void ImmunityPowerup::RegisterMove() {
  MoveRegistry::Register<"ImmunityPowerup", ImmunityPowerup>({"ImmunityPowerup", [](GameObject& root) {
    World& w = root.world();
    root.AddComponent<BoxCollider2D>()->SetTrigger(true);
    // The child names must match those OnCreate looks up. The shadow starts fully transparent and
    // is faded in by PlayerEnterZone.
    auto* outside = w.CreateObject("Outside", &root)->AddComponent<SpriteRenderer>();
    outside->shape = Shape::Square(1).Outline(0.06f);
    outside->color = KeyColor(GameGreys::Player);
    auto* inside = w.CreateObject("Inside", &root)->AddComponent<SpriteRenderer>();
    inside->shape = Shape::Square(0.8f).Outline(0.03f);
    inside->color = KeyColor(GameGreys::Player, 0.6f);
    auto* shadow = w.CreateObject("Shadow", &root)->AddComponent<SpriteRenderer>();
    shadow->shape = Shape::Square(1);
    shadow->color = KeyColor(GameGreys::Background, 0);
    root.AddComponent<ImmunityPowerup>();
  }});
}

}  // namespace rr::Powerups
