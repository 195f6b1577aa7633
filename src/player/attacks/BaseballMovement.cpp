#include "player/attacks/BaseballMovement.h"

#include <cmath>

#include "fight/EnemyBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerMovement.h"
#include "player/attacks/PlayerBaseballAttack.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kBallRadius = 0.22f;  // world units
}  // namespace

void BaseballMovement::OnStart() { _wasSpawned = true; }

void BaseballMovement::StartBall(PlayerBaseballAttack* owner, EnemyBase* enemy, PlayerMovement* movement,
                                 int speedLevel) {
  _owner = owner;
  _enemy = enemy;
  _movement = movement;
  if (movement) {
    _angle = movement->angle;
    _dir = static_cast<int>(movement->direction);
  }
  _positionInUnits = enemy ? enemy->GetPositionUnitsFromAngle(_angle) : 0;
  _spriteSpeedLevel = speedLevel;
  ShowLevel(speedLevel);
  _speed = SPEED_PER_LEVEL * static_cast<float>(speedLevel);
  _inMotion = true;
}

void BaseballMovement::ShowLevel(int level) {
  if (level < 1 || level > 3) return;  // other levels keep the sprite they have
  GameObject* shown = level == 3 ? fastBall.get() : level == 2 ? mediumBall.get() : slowBall.get();
  for (GameObject* s : {slowBall.get(), mediumBall.get(), fastBall.get()})
    if (s) s->SetActive(s == shown);
}

void BaseballMovement::ChangeDir() {
  _dir = -_dir;
  _wasSmashed = true;
  const int before = _spriteSpeedLevel;
  IncreaseSpeed();
  ShowLevel(before);
}

void BaseballMovement::OnUpdate() {
  EnemyBase* enemy = _enemy.get();
  if (!_inMotion || !enemy) return;
  const float perimeter = enemy->GetPerimeter();
  if (!(perimeter > 0)) return;
  _positionInUnits = std::fmod(_positionInUnits + _speed * Time::deltaTime() * static_cast<float>(_dir), perimeter);
  _angle = enemy->GetAngleFromPositionInUnits(_positionInUnits);
  transform().SetPosition(enemy->GetPositionUnits(_positionInUnits));
}

void BaseballMovement::OnContactStart(Collider2D& other) {
  if (!other.gameObject().CompareTag("PlayerBaseBallCol")) return;
  _wasSmashed = false;
  _isColliding = true;
}

void BaseballMovement::OnContactEnd(Collider2D& other) {
  if (!other.gameObject().CompareTag("PlayerBaseBallCol")) return;
  _isColliding = false;
  if (_wasSpawned) {
    // Sent from inside the zone: the first way out is not a miss.
    _wasSpawned = false;
    _wasSmashed = true;
    return;
  }
  if (!_wasSmashed)
    if (PlayerBaseballAttack* owner = _owner.get()) owner->DestroyBall();
}

void BaseballMovement::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
    World& w = root.world();
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(kBallRadius);
    c->SetTrigger(true);
    auto* trail = root.AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->startWidth = kBallRadius * 1.6f;
    trail->startColor = KeyColor(GameGreys::Extra, 0.6f);
    trail->endColor = KeyColor(GameGreys::Extra, 0.0f);
    auto* ball = root.AddComponent<BaseballMovement>();
    auto level = [&](const char* name, float size, int seams) {
      GameObject* o = w.CreateObject(name, &root);
      auto* s = o->AddComponent<SpriteRenderer>();
      s->shape = Shape::Circle(kBallRadius * size);
      s->color = KeyColor(GameGreys::Extra);
      s->sortingOrder = 6;
      // Seams: one more stripe per level.
      for (int i = 0; i < seams; ++i) {
        auto* seam = w.CreateObject("Seam", o)->AddComponent<SpriteRenderer>();
        seam->shape = Shape::Rectangle(kBallRadius * size * 1.4f, 0.035f);
        seam->color = KeyColor(GameGreys::Player);
        seam->sortingOrder = 7;
        seam->transform().SetLocalPosition({0, (static_cast<float>(i) - (seams - 1) * 0.5f) * 0.09f, 0});
      }
      return o;
    };
    ball->slowBall = level("SlowBall", 1.0f, 1);
    ball->mediumBall = level("MediumBall", 1.15f, 2);
    ball->fastBall = level("FastBall", 1.3f, 3);
  }});
}

}  // namespace rr
