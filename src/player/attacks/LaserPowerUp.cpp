#include "player/attacks/LaserPowerUp.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "player/attacks/PlayerEnergyLaserAttack.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kGrowTime = 0.3f;         // seconds of the entrance
constexpr float kFadeInTime = 0.1f;       // seconds
constexpr float kBurstScale = 4;          // of its scale, at collection
constexpr float kBurstTime = 0.3f;        // seconds
constexpr float kShadowBurstTime = 0.31f; // seconds
constexpr float kKillTime = 0.2f;         // seconds
constexpr float kEaseRate = 10;           // per second: spin and dash recolour
constexpr float kOrbRadius = 0.45f;       // world units
constexpr int kBeatsPerPulse = 4;

Tween FadeSprite(Component* owner, SpriteRenderer* s, float alpha, float seconds) {
  if (!s) return {};
  return owner->Own(Tweens::FadeTo(s, [s] { return s->color; }, [s](Color c) { s->color = c; }, alpha, seconds));
}

bool Dashing(const PlayerMovement* m) {
  auto* dash = dynamic_cast<const DashState*>(m);
  return dash && dash->IsDashing();
}
}  // namespace

void LaserPowerUp::OnStart() {
  _scale = transform().localScale();
  transform().SetLocalScale({0, 0, 0});
  Own(Tweens::ScaleTo(&gameObject(), _scale, kGrowTime)).SetEase(Ease::OutBack);
  for (SpriteRenderer* s : {sprite.get(), shadow.get()})
    if (s) s->color.a = 0;
  FadeSprite(this, sprite.get(), _spriteAlpha, kFadeInTime);
  FadeSprite(this, shadow.get(), _shadowAlpha, kFadeInTime);
  pulseTimer = 60.0f / BPM * kBeatsPerPulse;
  _pulse = 0;
}

void LaserPowerUp::OnUpdate() {
  const float dt = Time::deltaTime();
  _rotSpeed += (rotSpeed - _rotSpeed) * std::min(1.0f, kEaseRate * dt);
  Spin(&gameObject(), _rotSpeed * dt);
  if (_picked || Tweens::IsTweeningTarget(&gameObject())) return;
  _pulseT += dt;
  if (_pulseT >= pulseTimer) {
    _pulseT = 0;
    _pulse = pulseStrenght;
  }
  _pulse -= _pulse * std::min(1.0f, pulseDamp * dt);
  transform().SetLocalScale(_scale * (1 + _pulse));
  // A Dash ship sees the dash-coloured orb while it dashes.
  if (!dynamic_cast<const DashState*>(playerMovement.get())) return;
  const bool dashing = Dashing(playerMovement.get());
  const float k = std::min(1.0f, kEaseRate * dt);
  auto ease = [k](SpriteRenderer* s, float to) {
    if (s) s->color.a += (to - s->color.a) * k;
  };
  ease(sprite.get(), dashing ? 0 : _spriteAlpha);
  ease(shadow.get(), dashing ? 0 : _shadowAlpha);
  ease(dashSprite.get(), dashing ? _spriteAlpha : 0);
  ease(dashShadow.get(), dashing ? _shadowAlpha : 0);
}

void LaserPowerUp::OnTrigger(Collider2D& other) {
  if (_picked || _dying) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    if (!o.GetComponent<PlayerMovement>() || IsDashing(o)) return;
    Collect(o);
  } else if (o.CompareTag("Ghost")) {
    if (GameObject* ship = world().FindWithTag("Player")) Collect(*ship);
  }
}

void LaserPowerUp::Collect(GameObject& ship) {
  auto* attack = ship.GetComponent<PlayerEnergyLaserAttack>();
  if (!attack) return;
  _picked = true;
  attack->AddLaser();
  Tweens::KillTarget(&gameObject());
  GameObject* self = &gameObject();
  Own(Tweens::ScaleTo(self, _scale * kBurstScale, kBurstTime)).OnComplete([self] { self->world().Destroy(self); });
  FadeSprite(this, sprite.get(), 0, kBurstTime);
  FadeSprite(this, dashSprite.get(), 0, kBurstTime);
  FadeSprite(this, shadow.get(), 0, kShadowBurstTime);
  FadeSprite(this, dashShadow.get(), 0, kShadowBurstTime);
}

void LaserPowerUp::KillPowerUp() {
  if (_dying || _picked) return;
  _dying = true;
  GameObject* self = &gameObject();
  _killTween = Own(Tweens::ScaleTo(self, 0.0f, kKillTime)).OnComplete([self] {
    if (GameObject* ship = self->world().FindWithTag("Player"))
      if (auto* attack = ship->GetComponent<PlayerEnergyLaserAttack>()) --attack->pickUpCount;
    self->world().Destroy(self);
  });
}

void LaserPowerUp::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
    World& w = root.world();
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(kOrbRadius);
    c->SetTrigger(true);
    auto makeSprite = [&](const char* name, Shape shape, Color color, int order) {
      auto* s = w.CreateObject(name, &root)->AddComponent<SpriteRenderer>();
      s->shape = std::move(shape);
      s->color = color;
      s->sortingOrder = order;
      return s;
    };
    auto* orb = root.AddComponent<LaserPowerUp>();
    orb->shadow = makeSprite("Shadow", Shape::Circle(kOrbRadius * 1.25f), KeyColor(GameGreys::Player, 0.5f), 0);
    orb->dashShadow = makeSprite("DashShadow", Shape::Circle(kOrbRadius * 1.25f), KeyColor(GameGreys::Extra, 0.0f), 0);
    orb->sprite = makeSprite("Sprite", Shape::RegularPolygon(6, kOrbRadius), KeyColor(GameGreys::Player), 1);
    orb->dashSprite = makeSprite("DashSprite", Shape::RegularPolygon(6, kOrbRadius), KeyColor(GameGreys::Extra, 0.0f), 1);
    makeSprite("Core", Shape::RegularPolygon(3, kOrbRadius * 0.45f), KeyColor(GameGreys::Extra), 2);
  }});
}

}  // namespace rr
