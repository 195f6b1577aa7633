#include "player/attacks/WhaleGutterAttack.h"

#include "fight/EnemyBase.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "player/attacks/PlayerGutterBullet.h"
#include "player/attacks/PlayerGutterPickup.h"

namespace rr {

void WhaleGutterAttack::OnStart() {
  PlayerAttack::OnStart();
  _hasArrow = gameObject().CompareTag("Player");
  FindFeedback();
  Reset();
}

void WhaleGutterAttack::OnUpdate() {
  if (_hasArrow) PlayerAttack::OnUpdate();
}

void WhaleGutterAttack::ArrowPickedUp(int level) {
  _arrowLevel = level;
  _hasArrow = true;
}

std::string WhaleGutterAttack::GetGutterType() const {
  switch (_arrowLevel) {
    case 1: return attackData.slowBulletTemplate;
    case 2: return attackData.mediumBulletTemplate;
    case 3: return attackData.fastBulletTemplate;
    default:
      Log::Error("Couldn't find gutter of level " + std::to_string(_arrowLevel) + ", returning null");
      return {};
  }
}

void WhaleGutterAttack::Shoot() {
  _hasArrow = false;
  ShotFeedback();
  const std::string name = GetGutterType();
  const Template* t = name.empty() ? nullptr : Templates::Find(name);
  if (!t) {
    if (!name.empty())
      Log::Warning("WhaleGutterAttack on '" + gameObject().name() + "': no gutter template '" + name + "'; no throw");
    _hasArrow = true;  // nothing left the ship: it still holds the gutter
    return;
  }
  GameObject* g = Instantiate(*t, nullptr);
  auto* gutter = g->GetComponent<PlayerGutterBullet>();
  if (!gutter) return;
  gutter->SetEnemy(attachedEnemy.get());
  GameObject* origin = attackPosition ? attackPosition.get() : &gameObject();
  gutter->StartAttack(origin, Target(), insideAttackSpeedZone, powerupPosition, powerupRadius);
}

void WhaleGutterAttack::PauseShooting() {
  PlayerAttack::PauseShooting();
  for (PlayerGutterBullet* g : world().FindObjectsOfType<PlayerGutterBullet>()) g->Recall(&gameObject());
  if (GameObject* pickup = world().FindWithTag("GutterPickup"))
    if (auto* p = pickup->GetComponent<PlayerGutterPickup>()) p->Recall();
}

void WhaleGutterAttack::OnDestroy() {
  if (!isGhost || !_hasArrow) return;
  if (GameObject* ship = world().FindWithTag("Player"))
    if (auto* own = ship->GetComponent<WhaleGutterAttack>()) own->ArrowPickedUp(_arrowLevel);
  _hasArrow = false;
}

}  // namespace rr
