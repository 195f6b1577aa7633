/*
 * Holds the shared life cycle of the power-ups: joining the fight-end signal while enabled,
 * placement at the boss's perimeter, entrance, blink and shrink-away. Derived kinds call the
 * protected helpers from their own start, update and pick-up code, and supply KillPowerUp, which
 * both the signal and KillPowerUpsUnder call.
 */
#include "player/powerups/BasePowerup.h"

#include "enemies/FightCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr::Powerups {

void BasePowerup::OnEnable() {
  // An id of 0 means not joined. OnDisable restores it, so enabling again joins once more without
  // doubling the subscription.
  if (EndsWithFight() && _gameFinishedId == 0)
    _gameFinishedId = FightCalls::JoinGameFinished(world(), [this] { KillPowerUp(); });
}

void BasePowerup::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinishedId);
  _gameFinishedId = 0;
}

bool BasePowerup::IsDashing(const GameObject& ship) {
  // A ship without a movement, or with one that is not a DashState, gives null and counts as not
  // dashing.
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
  // Read before any fade runs, so each pulse returns to the original opacity.
  float full = outline->color.a;
  int count = fifth ? 5 : 4;
  for (int i = 0; i < count; ++i) {
    // With an activeTime of 10, a is about 0.67 s and each of the first four pulses fades for 0.1
    // s each way.
    float leg = i == 4 ? a * 0.3f / 2.1f : a * 0.15f;
    Sequence s = Own(Tweens::NewSequence());
    s.AppendInterval(a * static_cast<float>(i))
        .Append(Tweens::FadeTo(outline, 0.0f, leg))
        .Append(Tweens::FadeTo(outline, full, leg));
  }
}

void BasePowerup::Spin(GameObject* o, float degrees) {
  if (!o) return;
  Vector3 e = o->transform().localEulerAngles();
  o->transform().SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

void BasePowerup::GrowIn() {
  transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  Own(Tweens::ScaleTo(&gameObject(), 1.0f, 0.6f)).SetEase(Ease::OutCubic);
  if (gameObject().children().size() > 1) gameObject().children()[1]->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
}

void BasePowerup::HideInactiveIcon(GameObject* icon) {
  if (!icon) return;
  // Turned off at once, so the icon cannot be touched again while it shrinks.
  if (auto* c = icon->GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  Own(Tweens::ScaleTo(icon, 0.0f, 0.15f));
}

}  // namespace rr::Powerups
