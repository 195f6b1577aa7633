#include "player/hud/HUD_Gutter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "player/PlayerAttacks.h"
#include "player/attacks/WhaleGutterAttack.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kBarWidth = 1.0f;    // world units
constexpr float kBarHeight = 0.12f;  // world units
constexpr int kOrder = 20;           // above the ship and its shots
}  // namespace

void HUD_Gutter::OnStart() {
  GameObject* ship = gameObject().parent();
  playerAttacks = ship ? ship->GetComponent<PlayerAttacks>() : nullptr;
  if (!playerAttacks || playerAttacks->attackType != PlayerAttackType::GutterWhale) {
    gameObject().SetActive(false);
    return;
  }
  for (const auto& s : sprites) {
    _fullAlpha.push_back(s ? s->color.a : 1.0f);
    if (s) s->color.a = 0;
  }
}

void HUD_Gutter::OnLateUpdate() {
  if (!displaying) return;
  GameObject* ship = gameObject().parent();
  if (!ship) return;
  if (!playerAttack) playerAttack = ship->GetComponent<WhaleGutterAttack>();
  WhaleGutterAttack* attack = playerAttack.get();
  progress = attack && attack->timeForShoot > 0 ? std::clamp(attack->currentTime / attack->timeForShoot, 0.0f, 1.0f) : 0;
  if (GameObject* bar = progressBar.get()) bar->transform().SetLocalScale({progress, 1, 1});
  // Upright, pushed outward from the arena's centre.
  const Vector3 at = ship->transform().position();
  const float r = std::hypot(at.x, at.y);
  const Vector3 out = r > 0 ? Vector3{at.x / r, at.y / r, 0} : Vector3{0, -1, 0};
  transform().SetPosition(at + out * OFFSET);
  transform().SetEulerAngles({0, 0, 0});
  const float want = attack && attack->HasArrow() ? 1.0f : 0.0f;
  _alpha += (want - _alpha) * std::min(1.0f, FADE_RATE * Time::deltaTime());
  for (size_t i = 0; i < sprites.size(); ++i)
    if (SpriteRenderer* s = sprites[i].get()) s->color.a = _alpha * (i < _fullAlpha.size() ? _fullAlpha[i] : 1.0f);
}

HUD_Gutter* HUD_Gutter::AddTo(GameObject& ship) {
  World& w = ship.world();
  GameObject* root = w.CreateObject(NAME, &ship);
  auto* back = w.CreateObject("Background", root)->AddComponent<SpriteRenderer>();
  back->shape = Shape::Rectangle(kBarWidth, kBarHeight);
  back->color = KeyColor(GameGreys::UI, 0.3f);
  back->sortingOrder = kOrder;
  GameObject* bar = w.CreateObject("ProgressBar", root);
  bar->transform().SetLocalPosition({-kBarWidth / 2, 0, 0});
  auto* fill = w.CreateObject("Fill", bar)->AddComponent<SpriteRenderer>();
  fill->shape = Shape::Rectangle(kBarWidth, kBarHeight);
  fill->color = KeyColor(GameGreys::UI);
  fill->sortingOrder = kOrder + 1;
  fill->transform().SetLocalPosition({kBarWidth / 2, 0, 0});
  auto* hud = root->AddComponent<HUD_Gutter>();
  hud->progressBar = bar;
  hud->sprites = {back, fill};
  return hud;
}

}  // namespace rr
