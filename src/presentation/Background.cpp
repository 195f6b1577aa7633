#include "presentation/Background.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kLiftAlpha = 0.5f;   // the normal backdrop: a touch of the player's grey
constexpr float kLiftGrey = 0.04f;   // a fifth of the way from the backdrop's grey to the player's
}  // namespace

void Background::OnStart() {
  if (SpriteRenderer* hp = hpBackground.get()) _hpBackgroundStartAlpha = hp->opacity;
  if (SpriteRenderer* dash = dashHpBackground.get()) dash->opacity = 0;
}

void Background::OnUpdate() {
  const float f = std::min(1.0f, Time::deltaTime() * FADE_RATE);
  const bool dashing = _ship.Dashing(world());
  if (SpriteRenderer* hp = hpBackground.get())
    hp->opacity = Mathf::LerpUnclamped(hp->opacity, dashing ? 0.0f : _hpBackgroundStartAlpha, f);
  if (SpriteRenderer* dash = dashHpBackground.get())
    dash->opacity = Mathf::LerpUnclamped(dash->opacity, dashing ? _hpBackgroundStartAlpha : 0.0f, f);
}

Background* Background::Build(GameObject& parent, int order, int dashOrder) {
  World& w = parent.world();
  auto sprite = [&](const char* name, Color c, int at) {
    auto* s = w.CreateObject(name, &parent)->AddComponent<SpriteRenderer>();
    s->shape = Shape::Square(1);
    s->color = c;
    s->sortingOrder = at;
    s->SetSortingLayer("Background");
    return s;
  };
  SpriteRenderer* lift = sprite("Backdrop", Color::Grey(kLiftGrey), order);
  lift->opacity = kLiftAlpha;
  SpriteRenderer* dark = sprite("DashBackdrop", KeyColor(GameGreys::Background), dashOrder);
  auto* bg = parent.AddComponent<Background>();
  bg->hpBackground = lift;
  bg->dashHpBackground = dark;
  return bg;
}

}  // namespace rr
