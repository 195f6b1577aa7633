#include "player/attacks/PlayerGutterPickup.h"

#include <algorithm>
#include <cmath>

#include "enemies/FightCalls.h"
#include "fight/GameState.h"
#include "fight/RoadAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/WhaleGutterAttack.h"
#include "player/powerups/BasePowerup.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kPickupRadius = 0.6f;       // world units: the trigger
constexpr float kZonePunch = 1.2f;          // scale punch of the zone the pickup flies out of
constexpr float kZonePunchTime = 0.25f;     // seconds
constexpr float kNoticePunch = 0.25f;
constexpr float kNoticePunchTime = 0.3f;    // seconds
constexpr float kNoticeFadeTime = 0.75f;    // seconds

Tween Fade(Component* owner, SpriteRenderer* s, float alpha, float seconds) {
  return owner->Own(Tweens::FadeTo(s, [s] { return s->color; }, [s](Color c) { s->color = c; }, alpha, seconds));
}
}  // namespace

void PlayerGutterPickup::SetPickupLevel(int lvl) {
  _gutterLevel = lvl;
  if (GameObject* g = gutters.get())
    for (size_t i = 0; i < g->children().size(); ++i) g->children()[i]->SetActive(static_cast<int>(i) == lvl - 1);
  if (lvl >= 3) _growing = false;
  if (lvl <= 1) _growing = true;
}

void PlayerGutterPickup::SetPlayer() {
  _player = world().FindWithTag("Player");
  _playerAttack = _player ? _player->GetComponent<WhaleGutterAttack>() : nullptr;
}

void PlayerGutterPickup::OnStart() {
  SetPlayer();
  if (WhaleGutterAttack* a = _playerAttack.get()) _growing = a->IsGrowing();
}

void PlayerGutterPickup::OnEnable() {
  if (_gameFinished == 0) _gameFinished = FightCalls::JoinGameFinished(world(), [this] { Recall(); });
}

void PlayerGutterPickup::OnDisable() {
  FightCalls::LeaveGameFinished(world(), _gameFinished);
  _gameFinished = 0;
}

void PlayerGutterPickup::OnUpdate() {
  const float dt = Time::deltaTime();
  GameObject* ship = _player.get();
  if (_recalling) {
    if (ship) {
      Vector3 at = transform().position(), to = ship->transform().position();
      Vector3 d = to - at;
      const float gap = std::hypot(d.x, d.y), step = RECALL_SPEED * dt;
      transform().SetPosition(gap <= step ? to : at + d * (step / gap));
    }
    return;
  }
  if (CurrentGameState(world()) != GameState::Active) return;

  // The notification stays upright, two units off the pickup along its main axis outward.
  if (GameObject* notice = _levelNotification.get()) {
    const Vector3 at = transform().position();
    const Vector3 off = std::fabs(at.x) > std::fabs(at.y) ? Vector3{at.x < 0 ? -1.0f : 1.0f, 0, 0}
                                                          : Vector3{0, at.y < 0 ? -1.0f : 1.0f, 0};
    notice->transform().SetPosition(at + off * NOTIFICATION_OFFSET);
    notice->transform().SetEulerAngles({0, 0, 0});
  }

  WhaleGutterAttack* attack = _playerAttack.get();
  if (attack && ship && attack->GetInsideAttackZone() && !_flyingToZone) {
    _flyingToZone = true;
    Own(Tweens::MoveTo(&gameObject(), ship->transform().position(), timeToFlyToAttackZone));
    if (GameObject* zone = attack->attackZone.get(); zone && !Tweens::IsTweeningTarget(zone))
      Tweens::PunchScale(zone, Vector3{kZonePunch, kZonePunch, 0}, kZonePunchTime, 5, 0.5f);
  }

  _growTimer += dt;
  if (_growTimer >= timeToGrow) StepLevel();
}

void PlayerGutterPickup::StepLevel() {
  _growTimer = 0;
  const int next = std::clamp(_gutterLevel + (_growing ? 1 : -1), 1, 3);
  SpriteRenderer* shown = _growing ? levelUp.get() : levelDown.get();
  SpriteRenderer* hidden = _growing ? levelDown.get() : levelUp.get();
  SetPickupLevel(next);
  if (!shown) return;
  if (hidden) hidden->color.a = 0;
  GameObject* notice = _levelNotification ? _levelNotification.get() : &shown->gameObject();
  Tweens::KillTarget(notice);
  Tweens::KillTarget(shown);
  shown->color.a = 1;
  notice->transform().SetLocalScale(Vector3::one());
  Own(Tweens::PunchScale(notice, Vector3{kNoticePunch, kNoticePunch, 0}, kNoticePunchTime, 5, 0.5f));
  Fade(this, shown, 0, kNoticeFadeTime).SetDelay(kNoticePunchTime).SetEase(Ease::InCubic);
}

void PlayerGutterPickup::OnContactStart(Collider2D& other) {
  if (gameObject().destroyPending()) return;
  GameObject& o = other.gameObject();
  const bool ship = o.CompareTag("Player") && !Powerups::BasePowerup::IsDashing(o);
  if (!ship && !o.CompareTag("Ghost")) return;
  auto* attack = o.GetComponent<WhaleGutterAttack>();
  if (!attack) return;
  attack->ArrowPickedUp(_gutterLevel);
  attack->SetGrowing(_growing);
  world().Destroy(&gameObject());
}

void PlayerGutterPickup::RegisterTemplate() {
  const GutterTuning& t = AttackModuleTuning::Authored().gutter;
  Templates::Register({TEMPLATE, [t](GameObject& root) {
    World& w = root.world();
    root.SetTag("GutterPickup");
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(kPickupRadius);
    c->SetTrigger(true);
    auto* ring = w.CreateObject("Ring", &root)->AddComponent<SpriteRenderer>();
    ring->shape = Shape::Ring(kPickupRadius, kPickupRadius - 0.05f);
    ring->color = KeyColor(GameGreys::Player, 0.6f);
    GameObject* gutters = w.CreateObject("Gutters", &root);
    for (int level = 1; level <= 3; ++level) {
      const float size = 0.8f + 0.2f * static_cast<float>(level);
      GameObject* g = w.CreateObject("Level" + std::to_string(level), gutters);
      auto* s = g->AddComponent<SpriteRenderer>();
      s->shape = Shape::RoundedBox(0.6f * size, 0.34f * size, 0.16f * size);
      s->color = KeyColor(GameGreys::Player);
      s->sortingOrder = 3;
      // One pip per level under the whale.
      for (int p = 0; p < level; ++p) {
        auto* pip = w.CreateObject("Pip", g)->AddComponent<SpriteRenderer>();
        pip->shape = Shape::Circle(0.06f);
        pip->color = KeyColor(GameGreys::Extra);
        pip->sortingOrder = 4;
        pip->transform().SetLocalPosition({(static_cast<float>(p) - (level - 1) * 0.5f) * 0.16f, 0, 0});
      }
    }
    GameObject* notice = w.CreateObject("Notification", &root);
    auto* up = w.CreateObject("LevelUp", notice)->AddComponent<SpriteRenderer>();
    up->shape = Shape::RegularPolygon(3, 0.3f, 90);
    up->color = KeyColor(GameGreys::Extra, 0);
    auto* down = w.CreateObject("LevelDown", notice)->AddComponent<SpriteRenderer>();
    down->shape = Shape::RegularPolygon(3, 0.3f, -90);
    down->color = KeyColor(GameGreys::Extra, 0);
    root.AddComponent<RoadAnchor>();  // a boss that moves takes the road, and the pickup, along
    auto* p = root.AddComponent<PlayerGutterPickup>();
    p->gutters = gutters;
    p->_levelNotification = notice;
    p->levelUp = up;
    p->levelDown = down;
    p->timeToGrow = t.timeToGrow;
    p->timeToFlyToAttackZone = t.timeToFlyToAttackZone;
  }});
}

}  // namespace rr
