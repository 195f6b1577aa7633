#include "player/powerups/BasePowerup.h"

#include "enemies/FightCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr::Powerups {

void BasePowerup::OnEnable() {
  if (EndsWithFight() && _gameFinishedId == 0)
    _gameFinishedId = FightCalls::JoinGameFinished(world(), [this] { KillPowerUp(); });
}

void BasePowerup::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinishedId);
  _gameFinishedId = 0;
}

bool BasePowerup::IsDashing(const GameObject& ship) {
  auto* dash = dynamic_cast<const DashState*>(ship.GetComponent<PlayerMovement>());
  return dash && dash->IsDashing();
}

int BasePowerup::KillPowerUpsUnder(GameObject* root) {
  if (!root) return 0;
  int killed = 0;
  for (BasePowerup* p : root->GetComponentsInChildren<BasePowerup>(/*includeInactive=*/false)) {
    if (!p->isActiveAndEnabled() || p->isBeingDestroyed()) continue;
    p->KillPowerUp();
    ++killed;
  }
  return killed;
}

void BasePowerup::Place() {
  if (EnemyBase* boss = attachedEnemy.get()) transform().SetPosition(boss->GetPositionAngle(position, 1));
}

Tween BasePowerup::ShrinkAndDestroy(float seconds, Easing ease) {
  _dying = true;
  if (isBeingDestroyed()) return {};
  GameObject* self = &gameObject();
  _killTween = Own(Tweens::ScaleTo(self, 0.0f, seconds)).SetEase(ease).OnComplete([self] { self->world().Destroy(self); });
  return _killTween;
}

void BasePowerup::Blink(SpriteRenderer* outline, bool fifth) {
  if (!outline) return;
  float a = activeTime * 0.2f / 3;
  float full = outline->color.a;
  int count = fifth ? 5 : 4;
  for (int i = 0; i < count; ++i) {
    float leg = i == 4 ? a * 0.3f / 2.1f : a * 0.15f;
    Sequence s = Own(Tweens::NewSequence());
    s.AppendInterval(a * static_cast<float>(i))
        .Append(Tweens::FadeTo(outline, 0.0f, leg))
        .Append(Tweens::FadeTo(outline, full, leg));
  }
}

}  // namespace rr::Powerups
