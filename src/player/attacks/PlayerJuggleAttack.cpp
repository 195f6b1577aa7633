#include "player/attacks/PlayerJuggleAttack.h"

#include <algorithm>
#include <cstdio>

#include "fight/EnemyBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/text/Text.h"
#include "player/DevReadout.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/JugglePickUp.h"
#include "player/attacks/PlayerJuggleBullet.h"
#include "player/hud/VFX_JugglerAddAmmo.h"

namespace rr {

GameObject* PlayerJuggleAttack::EnsureHolder(GameObject& ship) {
  for (GameObject* c : ship.children())
    if (c->CompareTag(HOLDER_TAG)) return c;
  GameObject* holder = ship.world().CreateObject("JugglerTrigger", &ship);
  holder->SetTag(HOLDER_TAG);
  auto* zone = holder->AddComponent<CircleCollider2D>();
  zone->SetRadius(HOLDER_RADIUS);
  zone->SetTrigger(true);
  return holder;
}

void PlayerJuggleAttack::OnStart() {
  PlayerAttack::OnStart();
  nonPermanentStartingBullets = AttackModuleTuning::Authored().juggle.nonPermanentStartingBullets;
  _ammo = isGhost ? 0 : permanentBulletCount + nonPermanentStartingBullets;
  FindFeedback();
  Reset();
  _bullets.clear();
  if (!isGhost) EnsureHolder(gameObject());
  _bulletHolder = world().FindWithTag(HOLDER_TAG);
}

void PlayerJuggleAttack::OnUpdate() {
  if (_ammo > 0) {
    _shootSessionTimer = 0;
    PlayerAttack::OnUpdate();
    return;
  }
  _shootSessionTimer += Time::deltaTime();
  if (_shootSessionTimer > _normalTimeToShoot) {
    _shootFast = true;
    _shootSessionTimer = 0;
  }
}

void PlayerJuggleAttack::AddAmmo(int ammoAmount) {
  _ammo = std::min(_maxAmmo, _ammo + ammoAmount);
  // The sparkle of a ball back in hand, on the ship's juggler zone.
  if (GameObject* holder = _bulletHolder.get(); holder && !isGhost)
    if (const Template* t = Templates::Find(VFX_JugglerAddAmmo::TEMPLATE)) Instantiate(*t, holder);
}

std::vector<GameObject*> PlayerJuggleAttack::GetBulletList() const {
  std::vector<GameObject*> out;
  for (const auto& b : _bullets)
    if (b) out.push_back(b.get());
  return out;
}

int PlayerJuggleAttack::GetPermanentBulletsCountOnArena() const {
  int n = 0;
  for (const auto& b : _bullets) {
    if (!b || b->destroyPending() || n >= permanentBulletCount) continue;
    auto* ball = b->GetComponent<PlayerJuggleBullet>();
    auto* pickup = b->GetComponent<JugglePickUp>();
    if ((ball && ball->IsPermanentBullet()) || (pickup && pickup->IsPermanentBullet())) ++n;
  }
  return n;
}

void PlayerJuggleAttack::DestroyedBullet(GameObject* bullet, GameObject* pickup) {
  for (auto& b : _bullets)
    if (b.get() == bullet) b = pickup;
}

void PlayerJuggleAttack::Shoot() {
  _shootFast = false;
  std::erase_if(_bullets, [](const Ref<GameObject>& b) { return !b || b->destroyPending(); });
  ShotFeedback();
  const std::string name = GetBulletType();
  const Template* t = name.empty() ? nullptr : Templates::Find(name);
  GameObject* holder = _bulletHolder ? _bulletHolder.get() : &gameObject();
  if (!t) return;
  GameObject* copy = Instantiate(*t, holder);
  auto* ball = copy->GetComponent<PlayerJuggleBullet>();
  if (!ball) return;
  ball->SetEnemy(attachedEnemy.get());
  // Where a rebound heads: the zone the ball was thrown from, else the arena's centre (the boss's).
  ball->_insidePowerUpArea = insideAttackSpeedZone;
  ball->_powerUpRadius = powerupRadius;
  if (insideAttackSpeedZone) ball->_powerUpPosition = powerupPosition;
  else if (EnemyBase* boss = attachedEnemy.get()) ball->_powerUpPosition = boss->transform().position();
  ball->StartAttack(holder, Target(), TOSS_TIME);
  _bullets.emplace_back(copy);
  _highestCount = std::max(_highestCount, static_cast<int>(_bullets.size()));
  if (GetPermanentBulletsCountOnArena() < permanentBulletCount && !isGhost) ball->MakeFirstBullet();
  --_ammo;
}

void PlayerJuggleAttack::PauseShooting() {
  PlayerAttack::PauseShooting();
  for (PlayerJuggleBullet* b : world().FindObjectsOfType<PlayerJuggleBullet>()) b->Recall(&gameObject());
  for (JugglePickUp* p : world().FindObjectsOfType<JugglePickUp>()) p->Recall(&gameObject());
}

void PlayerJuggleAttack::OnDestroy() {
  if (!isGhost || _ammo <= 0) return;
  if (GameObject* ship = world().FindWithTag("Player"))
    if (auto* own = ship->GetComponent<PlayerJuggleAttack>()) own->AddAmmo(_ammo);
  _ammo = 0;
}

void PlayerJuggleAttack::OnGui() {
  if (!debugGUI) return;
  if (!_debugText) _debugText = DevReadout::Box(*this, "Juggle", {220, 140}, {-8, -72});
  _debugText->SetText(DebugText());
}

std::string PlayerJuggleAttack::DebugText() const {
  char session[32];
  std::snprintf(session, sizeof session, "%.2f", static_cast<double>(_shootSessionTimer));
  return "AMMO: " + std::to_string(_ammo) + "\nMAX AMMO: " + std::to_string(_maxAmmo) +
         "\nBULLETS: " + std::to_string(_bullets.size()) + "\nHIGHEST BULLETS: " + std::to_string(_highestCount) +
         "\n----\nSession: " + session;
}

}  // namespace rr
