#include "player/attacks/PlayerBaseballBullet.h"

#include <cmath>

#include "enemies/BossHP.h"
#include "enemies/FightCalls.h"
#include "enemies/OrbiterTarget.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerBullet.h"
#include "player/attacks/PlayerShots.h"

namespace rr {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr int kShotCues = 3;  // "Shoot_001_01" to "Shoot_003_01"
}  // namespace

void PlayerBaseballBullet::OnCreate() {
  if (!body) body = gameObject().GetComponent<Rigidbody2D>();
}

void PlayerBaseballBullet::OnEnable() {
  if (_gameFinished == 0) _gameFinished = FightCalls::JoinGameFinished(world(), [this] { KillAttack(); });
}

void PlayerBaseballBullet::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinished);
  _gameFinished = 0;
}

void PlayerBaseballBullet::StartAttack(GameObject* startPos, GameObject* target) {
  const int n = Random::Range(1, kShotCues + 1);
  world().Service<AudioManager>().Play("Shoot_00" + std::to_string(n) + "_01", /*allowOverlap=*/true, false);
  if (startPos) {
    transform().SetPosition(startPos->transform().position());
    transform().SetEulerAngles(startPos->transform().eulerAngles());
    playerTransform = startPos;
  }
  targetRotation = transform().eulerAngles().z;
  if (target) {
    Vector3 d = target->transform().position() - transform().position();
    if (d.x != 0 || d.y != 0) targetRotation = std::atan2(d.y, d.x) * kRadToDeg;
  }
  transform().SetEulerAngles({0, 0, targetRotation});
  OnFixedUpdate();
}

void PlayerBaseballBullet::OnFixedUpdate() {
  if (_killing) return;
  if (Rigidbody2D* b = body.get()) {
    Vector3 f = transform().right();
    b->velocity = Vector2(f.x, f.y) * speed;
  }
}

void PlayerBaseballBullet::OnContactStart(Collider2D& other) {
  if (_killing || gameObject().destroyPending()) return;
  GameObject& hit = other.gameObject();
  if (PlayerShots::Hurt(hit, damage) == EnemyHitType::None) return;  // through everything else
  Tweens::KillTarget(&gameObject());
  const float bossZ = hit.transform().eulerAngles().z;
  auto* sprite = gameObject().GetComponentInChildren<SpriteRenderer>();
  PlayerBullet::SpawnHitEffect(hitVFX, transform().position(), &bossZ, sprite ? sprite->color : Color::white());
  world().Destroy(&gameObject());
}

void PlayerBaseballBullet::KillAttack() {
  if (_killing) return;
  _killing = true;
  if (Rigidbody2D* b = body.get()) b->velocity = Vector2{0, 0};
  PlayerShots::ShrinkAway(*this, KILL_TIME);
}

}  // namespace rr
