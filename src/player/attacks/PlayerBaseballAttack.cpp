#include "player/attacks/PlayerBaseballAttack.h"

#include "fight/EnemyBase.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerMovement.h"
#include "player/attacks/BaseballMovement.h"
#include "player/attacks/PlayerBaseballBullet.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kBatRingAlpha = 0.18f;  // the bat zone's faint ring
}  // namespace

void PlayerBaseballAttack::OnStart() {
  PlayerAttack::OnStart();
  Log::Warning("BaseBall Start");
  ballObject = attackData.extraObj;
  Reset();
  PlayerAttack::PauseShooting();
  // Only the ship's own movement has a button; a ghost's copy stays idle.
  auto* own = gameObject().GetComponent<PlayerMovement>();
  if (!own) return;
  _pressListener = own->onButtonPressed.AddListener([this] { HandleBall(); });
  GameObject* zone = world().CreateObject(BAT_ZONE, &gameObject());
  zone->SetTag("PlayerBaseBallCol");
  auto* c = zone->AddComponent<CircleCollider2D>();
  c->SetRadius(BAT_RADIUS);
  c->SetTrigger(true);
  auto* ring = zone->AddComponent<SpriteRenderer>();
  ring->shape = Shape::Ring(BAT_RADIUS, BAT_RADIUS - 0.05f);
  ring->color = KeyColor(GameGreys::UI, kBatRingAlpha);
  _playerBallCollider = zone;
  HandleBall();  // the first ball goes at once
}

void PlayerBaseballAttack::OnDestroy() {
  if (auto* own = gameObject().GetComponent<PlayerMovement>()) own->onButtonPressed.RemoveListener(_pressListener);
}

BaseballMovement* PlayerBaseballAttack::ball() const {
  GameObject* b = _baseballGo.get();
  return b && !b->destroyPending() ? b->GetComponent<BaseballMovement>() : nullptr;
}

void PlayerBaseballAttack::HandleBall() {
  if (ball()) SmashBall();
  else SendBall();
}

void PlayerBaseballAttack::SendBall() {
  if (ball()) return;
  const Template* t = ballObject.empty() ? nullptr : Templates::Find(ballObject);
  if (!t) {
    Log::Warning("PlayerBaseballAttack on '" + gameObject().name() + "': no ball template '" + ballObject + "'; no ball");
    return;
  }
  GameObject* b = Instantiate(*t, nullptr, transform().position(), Quaternion::Euler({0, 0, 0}));
  _baseballGo = b;
  _isAlive = true;
  if (auto* m = b->GetComponent<BaseballMovement>()) m->StartBall(this, attachedEnemy.get(), movement.get(), 1);
}

void PlayerBaseballAttack::SmashBall() {
  BaseballMovement* b = ball();
  if (!b || !b->GetCollision()) return;
  Log::Info("SMASH");
  b->ChangeDir();
  ResumeShooting();
}

void PlayerBaseballAttack::DestroyBall() {
  if (GameObject* b = _baseballGo.get()) world().Destroy(b);
  _baseballGo = nullptr;
  _isAlive = false;
}

std::string PlayerBaseballAttack::GetBulletType() const {
  BaseballMovement* b = ball();
  if (!b) return attackData.slowBulletTemplate;
  switch (b->GetSpeedLevel()) {
    case 1: return attackData.mediumBulletTemplate;
    case 2: return attackData.fastBulletTemplate;
    default: return attackData.boostedBulletTemplate;
  }
}

void PlayerBaseballAttack::Shoot() {
  const std::string name = GetBulletType();
  const Template* t = name.empty() ? nullptr : Templates::Find(name);
  if (!t) return;
  GameObject* copy = Instantiate(*t, nullptr);
  // The first orbiter, else the boss, as every gun: a shielding orbiter must be shot down.
  if (auto* bullet = copy->GetComponent<PlayerBaseballBullet>())
    bullet->StartAttack(attackPosition ? attackPosition.get() : &gameObject(), Target());
}

}  // namespace rr
