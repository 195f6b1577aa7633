/*
 * Runs a healing zone that charges while the ship stays inside and gives one AddHP when the charge
 * is full. ActivatePowerup starts the growth, and only its completion sets `_activated`, which the
 * zone methods and most of OnUpdate wait for. Contacts merely set or clear `_playerInsideCircle`;
 * OnUpdate turns that flag into charge or decay, the zone's size, the HUD events and the
 * background blink. ApplyHeal, expiry and KillPowerUp all end in ShrinkAndDestroy, and OnDestroy
 * stops what may still be running.
 */
#include "player/powerups/HealthRegenPowerup.h"

#include <algorithm>

#include "fight/MoveRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/ParticleBurst.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"
#include "player/powerups/InactiveTrigger.h"
#include "player/powerups/PowerupTuning.h"
#include "presentation/GameGreys.h"
#include "ui/UIController.h"

namespace rr::Powerups {

void HealthRegenPowerup::OnCreate() {
  const PowerupTuning& t = PowerupTuning::Authored();
  inactiveTimeToDespawn = t.inactiveTimeToDespawn;
  iconRotationSpeed = t.iconRotationSpeed;
  outlineRotationSpeed = t.healOutlineRotationSpeed;
  _inactiveIcon = gameObject().FindChild("InactiveIcon");
  _collider = gameObject().GetComponent<BoxCollider2D>();
  if (!outline)
    if (GameObject* o = gameObject().FindChild("Outline")) outline = o->GetComponent<SpriteRenderer>();
}

void HealthRegenPowerup::OnStart() {
  Place();
  if (GameObject* icon = _inactiveIcon.get()) icon->SetActive(true);
  // The root's own box is the healing zone, so it stays off until the pick-up.
  if (BoxCollider2D* c = _collider.get()) c->SetEnabled(false);
  GrowIn();
  if (GameObject* backgrounds = world().FindWithTag("Backgrounds"))
    if (backgrounds->children().size() > 3)
      if (GameObject* hpBg = backgrounds->children()[3]->FindChild("HP")) _hpBackground = hpBg->GetComponent<SpriteRenderer>();
  // Recorded before OnUpdate starts to recolour the outline for a dashing ship.
  if (SpriteRenderer* o = outline.get()) _defaultOutlineColor = o->color;
}

void HealthRegenPowerup::ActivatePowerup(GameObject* other) {
  _player = other;
  _playerHP = other ? other->GetComponent<PlayerHP>() : nullptr;
  _playerMovement = other ? other->GetComponent<PlayerMovement>() : nullptr;
  HideInactiveIcon(_inactiveIcon.get());
  if (BoxCollider2D* c = _collider.get()) c->SetEnabled(true);
  // Cancels a shrink already under way. The idle clock restarts because OnUpdate keeps counting it
  // until the growth ends, and would otherwise find it past the limit and kill the zone again.
  if (_dying) {
    _killTween.Kill();
    _dying = false;
    _inactiveTime = 0;
  }
  Own(Tweens::ScaleTo(&gameObject(), Vector3{radius, radius, 1}, 0.4f)).SetEase(Ease::OutBack).OnComplete([this] {
    _activated = true;
  });
  if (gameObject().children().size() > 1) Own(Tweens::ScaleTo(gameObject().children()[1], 0.13f, 0.12f));
}

void HealthRegenPowerup::Touch(Collider2D& other) {
  GameObject& ship = other.gameObject();
  // Runs on every contact step, so a ship that was dashing, or that arrived before the growth
  // ended, is let in by a later step. The inside flag makes the entry happen once.
  if (!ship.CompareTag("Player") || _playerInsideCircle || IsDashing(ship)) return;
  auto* hp = ship.GetComponent<PlayerHP>();
  if (!hp || !hp->canHeal) return;
  PlayerEnterZone();
}

void HealthRegenPowerup::OnContactEnd(Collider2D& other) {
  if (other.gameObject().CompareTag("Player")) PlayerLeaveZone();
}

void HealthRegenPowerup::PlayerEnterZone() {
  if (!_activated) return;
  _playerInsideCircle = true;
  PlayerHP* hp = _playerHP.get();
  AudioManager& audio = world().Service<AudioManager>();
  // The hum starts only if it is not already playing and there is health to restore.
  if (!audio.IsPlaying(_healingSound) && hp && hp->hp < hp->maxHp)
    _healingSound = audio.Play(HEALING_CUE, /*allowOverlap=*/true, /*loop=*/false);
}

void HealthRegenPowerup::PlayerLeaveZone() {
  if (!_activated) return;
  _playerInsideCircle = false;
  if (!_completed) RaiseTease("playerHpTeaseStop");
  StopHealingSound();
}

void HealthRegenPowerup::RaiseTease(const char* event) {
  if (UIController* ui = Find<UIController>())
    ui->TriggerUIEvent(event, UIValue(static_cast<int32_t>(_playerHP ? _playerHP->hp : 0)));
}

void HealthRegenPowerup::StopHealingSound() {
  // Also reached from OnDestroy, so a missing audio manager is tolerated.
  if (AudioManager* audio = Find<AudioManager>()) audio->Stop(_healingSound);
  _healingSound = {};
}

void HealthRegenPowerup::StartBackgroundBlink() {
  SpriteRenderer* bg = _hpBackground.get();
  // OnUpdate calls this each frame at full health; the active test keeps a second sequence from
  // starting over the first.
  if (!bg || _backgroundBlink.active()) return;
  _backgroundBlink = Own(Tweens::NewSequence());
  _backgroundBlink.Append(Tweens::FadeTo(bg, 0.0f, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::FadeTo(bg, 1.0f, 0.1f).SetEase(Ease::Linear))
      .SetLoops(-1);
}

void HealthRegenPowerup::StopBackgroundBlink() { _backgroundBlink.Kill(); }

void HealthRegenPowerup::OnUpdate() {
  float dt = Time::deltaTime();
  Spin(_inactiveIcon.get(), iconRotationSpeed * dt);
  if (!_activated) {
    _inactiveTime += dt;
    if (_inactiveTime >= inactiveTimeToDespawn && !_dying) KillPowerUp();
    return;
  }
  Spin(&gameObject(), outlineRotationSpeed * dt);
  _activeTime += dt;
  if (SpriteRenderer* o = outline.get()) {
    bool dashing = _player && IsDashing(*_player);
    Color c = dashing ? dashColor : _defaultOutlineColor;
    // Keeps the current opacity, which the disappearing blink is animating; only the hue changes
    // for a dash.
    c.a = o->color.a;
    o->color = c;
  }
  PlayerHP* hp = _playerHP.get();
  if (_playerInsideCircle && hp && hp->canHeal) {
    // The start event goes out only while the charge is practically zero. At 0.016 s per frame,
    // the first charging frame raises it and the next is already past the 0.01 threshold.
    if (_rechargeTimeSpent <= RECHARGE_SNAP && !_completed) RaiseTease("playerHpTeaseStart");
    if (hp->hp != hp->maxHp) {
      StopBackgroundBlink();
      _rechargeTimeSpent += dt;
    } else {
      StartBackgroundBlink();
    }
  } else {
    // Each frame removes a share: at 0.02 s it is 10%, so 1 s of charge becomes 0.9. Multiplying
    // alone would not reach zero, hence the snap below.
    _rechargeTimeSpent *= 1 - std::min(1.0f, RECHARGE_DECAY * dt);
    if (_rechargeTimeSpent <= RECHARGE_SNAP) _rechargeTimeSpent = 0;
    StopBackgroundBlink();
    if (SpriteRenderer* bg = _hpBackground.get()) bg->color.a = 0.5f;
  }
  // Left alone once a shrink runs, since writing the scale here would overwrite the tween's.
  if (!_shrinking && !_dying) {
    // With radius 1, a loss of 0.35 and 1 s of the required 2 s charged, the scale is 0.65 + 0.35
    // × 0.5 = 0.825; a full charge gives 0.65.
    float s = radius * (1 - sizeLoss + sizeLoss * (1 - _rechargeTimeSpent / rechargeTimeRequired));
    transform().SetLocalScale({s, s, 1});
  }
  if (!_disappearBlink && _activeTime > 0.8f * activeTime) {
    _disappearBlink = true;
    Blink(outline.get(), true);
  }
  if (_activeTime > activeTime && !_shrinking && !_dying) {
    _shrinking = true;
    ShrinkAndDestroy(KILL_SHRINK_TIME, Easing{Ease::OutQuad});
  }
  // ApplyHeal sets `_completed`, which keeps later frames of the shrink from healing again.
  if (_rechargeTimeSpent >= rechargeTimeRequired && !_completed) {
    ApplyHeal();
    StopHealingSound();
  }
}

void HealthRegenPowerup::ApplyHeal() {
  if (GameObject* ship = _player.get()) {
    // The particles are a child of the ship but start at the zone's centre.
    GameObject* fx = world().CreateObject("HealParticles", ship);
    fx->transform().SetPosition(transform().position());
    fx->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->startColor = KeyColor(GameGreys::Player);
    burst->endColor = KeyColor(GameGreys::Player, 0);
    burst->destroyWhenDone = true;
  }
  _completed = true;
  if (PlayerHP* hp = _playerHP.get()) hp->AddHP();
  _shrinking = true;
  ShrinkAndDestroy(0.3f, Easing{Ease::OutQuad});
}

void HealthRegenPowerup::KillPowerUp() {
  _isDeactivating = true;
  // Stops OnUpdate from resizing the zone or starting the expiry shrink as well.
  _shrinking = true;
  ShrinkAndDestroy();
}

void HealthRegenPowerup::OnDestroy() {
  // Ends the HUD tease if the zone goes with the ship inside and no heal given.
  if (_playerInsideCircle && !_completed) RaiseTease("playerHpTeaseStop");
  StopHealingSound();
}

void HealthRegenPowerup::RegisterMove() {
  MoveRegistry::Register<"HealthRegenPowerup", HealthRegenPowerup>({"HealthRegenPowerup", [](GameObject& root) {
    World& w = root.world();
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetTrigger(true);
    GameObject* icon = w.CreateObject("InactiveIcon", &root);
    auto* ic = icon->AddComponent<CircleCollider2D>();
    ic->SetRadius(0.5f);
    ic->SetTrigger(true);
    icon->AddComponent<InactiveTrigger>()->triggerPowerupType = InactiveTrigger::TriggerPowerupType::HPREG;
    auto* is = icon->AddComponent<SpriteRenderer>();
    is->shape = Shape::Rectangle(0.15f, 0.5f);
    is->color = KeyColor(GameGreys::Player);
    // The fill must stay the second child, as GrowIn and ActivatePowerup scale children()[1]. The
    // box is on the root, so contacts reach this component directly, without a trigger child.
    auto* fill = w.CreateObject("Fill", &root)->AddComponent<SpriteRenderer>();
    fill->shape = Shape::Square(1);
    fill->color = KeyColor(GameGreys::Player, 0.5f);
    auto* os = w.CreateObject("Outline", &root)->AddComponent<SpriteRenderer>();
    os->shape = Shape::Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}).Outline(0.04f);
    os->color = KeyColor(GameGreys::Player);
    root.AddComponent<HealthRegenPowerup>();
  }});
}

}  // namespace rr::Powerups
