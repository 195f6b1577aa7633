#include "presentation/Background.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "fight/EnemyBase.h"
#include "presentation/BackgroundShipVFXer.h"
#include "presentation/FitToView.h"
#include "presentation/GameGreys.h"
#include "presentation/VFX_BackgroundNoise.h"
#include "presentation/VFX_StarField.h"

namespace rr {

namespace {
constexpr float kLiftAlpha = 0.5f;   // the normal backdrop: a touch of the player's grey
constexpr int kBackdropOrder = -30;    // on the "Background" layer: the backdrop at the back,
constexpr int kDashCoverOrder = -15;   // the dash cover over the noise tiles (at -20),
constexpr int kSpeedLinesOrder = -10;  // the speed lines in front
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

GameObject* Background::BuildFightBackground(World& w) {
  GameObject* root = w.CreateObject("Backgrounds");
  root->SetTag("Backgrounds");
  root->AddComponent<FitToView>();
  Build(*root, kBackdropOrder, kDashCoverOrder);
  w.CreateObject("Noise", root)->AddComponent<VFX_BackgroundNoise>();
  for (VFX_StarField::Layer layer : {VFX_StarField::Layer::LayerOne, VFX_StarField::Layer::LayerTwo}) {
    auto* lines = w.CreateObject("StarField", root)->AddComponent<VFX_StarField>();
    lines->layer = layer;
    lines->sortingOrder = kSpeedLinesOrder;
  }
  w.CreateObject("BackgroundShips")->AddComponent<BackgroundShipVFXer>()->obstacles = 1u << EnemyBase::EdgeLayer();
  return root;
}

}  // namespace rr
