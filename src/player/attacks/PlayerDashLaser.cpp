#include "player/attacks/PlayerDashLaser.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/LineRenderer.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "player/attacks/PlayerLaser.h"

namespace rr {

namespace {
constexpr float kTintRate = 8;  // per second
}  // namespace

void PlayerDashLaser::OnStart() {
  GameObject* beam = gameObject().parent();
  auto* laser = beam ? beam->GetComponent<PlayerLaser>() : nullptr;
  if (laser) _playerMovement = laser->playerMovement;
  if (!dynamic_cast<DashState*>(_playerMovement.get())) {
    gameObject().SetActive(false);
    return;
  }
  if (LineRenderer* main = mainLaser.get()) _maxAlpha = main->startColor.a;
}

void PlayerDashLaser::Follow() {
  if (!isActiveAndEnabled()) return;
  LineRenderer* main = mainLaser.get();
  LineRenderer* own = _dashLaser.get();
  if (!main || !own) return;
  own->SetEnabled(main->enabled());
  if (!main->enabled()) return;
  own->SetPositions(main->positions());
  own->startWidth = main->startWidth;
  own->endWidth = main->endWidth;
  auto* dash = dynamic_cast<const DashState*>(_playerMovement.get());
  const float want = dash && dash->IsDashing() ? _maxAlpha : 0.0f;
  _alpha += (want - _alpha) * std::min(1.0f, kTintRate * Time::deltaTime());
  own->startColor.a = own->endColor.a = _alpha;
  main->startColor.a = main->endColor.a = _maxAlpha - _alpha;
}

}  // namespace rr
