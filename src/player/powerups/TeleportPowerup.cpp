/*
 * Links two pads and carries the ship from one to the other. OnStart looks for a partner;
 * OnTrigger only marks the ship as inside, and OnUpdate makes the jump once the short delay has
 * run. Both pads hold a reference to each other and a link flag, which have to be set and cleared
 * on both sides together.
 */
#include "player/powerups/TeleportPowerup.h"

#include "fight/MoveRegistry.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"
#include "player/PlayerMovement.h"
#include "player/powerups/PowerupTuning.h"
#include "presentation/GameGreys.h"

namespace rr::Powerups {

void TeleportPowerup::OnCreate() {
  shouldTeleport = PowerupTuning::Authored().shouldTeleport;
  if (!outline) outline = gameObject().FindChild("Outline");
  _outlineRotationSpeed = outlineRotationSpeedNormal;
}

void TeleportPowerup::OnStart() {
  Place();
  // The search covers pads that already exist. If the partner comes later, its own OnStart finds
  // this pad and links both, so the order of creation does not matter.
  for (TeleportPowerup* pad : world().FindObjectsOfType<TeleportPowerup>()) {
    if (pad == this || pad->pairedTeleportId != teleportId) continue;
    Log::Info("Found matched teleporter!");
    SetPairedTeleport(pad);
    break;
  }
  transform().SetLocalScale({0.001f, 0.001f, 0.001f});
  // Higher ids grow in more slowly: id 0 takes 0.25 s, id 1 takes 0.45 s.
  Own(Tweens::ScaleTo(&gameObject(), radius, static_cast<float>(teleportId) * 0.2f + 0.25f)).SetEase(Ease::OutBack);
}

void TeleportPowerup::SetPairedTeleport(TeleportPowerup* teleportPowerup) {
  if (!teleportPowerup) return;
  _pairedPowerup = teleportPowerup;
  _hasPairedTeleport = true;
  teleportPowerup->_pairedPowerup = this;
  teleportPowerup->_hasPairedTeleport = true;
}

// Clears the partner's side too, so that it ignores the ship from now on and does not point at a
// pad that is going. A second call does no harm, which matters because both KillPowerUp and
// OnDestroy make it.
void TeleportPowerup::TellDestroyedSelf() {
  if (TeleportPowerup* partner = _pairedPowerup.get()) {
    partner->_hasPairedTeleport = false;
    partner->_pairedPowerup = nullptr;
  }
  _hasPairedTeleport = false;
}

void TeleportPowerup::OnTrigger(Collider2D& other) {
  GameObject& ship = other.gameObject();
  // `_teleportTimer` counts up from creation or from the last use, so a new pad also ignores the
  // ship for its first `useCooldown` seconds.
  if (!_hasPairedTeleport || !_pairedPowerup || _destroying || !ship.CompareTag("Player") || _teleportTimer <= useCooldown)
    return;
  _playerMovement = ship.GetComponent<PlayerMovement>();
  PullPlayerIn();
  // The immunity of 0.05 s covers most of the default 0.06 s wait before the jump.
  if (auto* hp = ship.GetComponent<PlayerHP>()) hp->TimedImmune(0.05f);
  _playerIn = true;
  _outlineRotationSpeed = outlineRotationSpeedActive;
}

void TeleportPowerup::PlayerExit() {
  _playerIn = false;
  _outlineRotationSpeed = outlineRotationSpeedNormal;
}

void TeleportPowerup::PullPlayerIn() {
  if (isBeingDestroyed()) return;
  Sequence s = Own(Tweens::NewSequence());
  s.Append(Tweens::ScaleTo(&gameObject(), 0.8f * radius, 0.15f).SetEase(Ease::OutCubic))
      .Append(Tweens::ScaleTo(&gameObject(), radius, 0.1f).SetEase(Ease::InCubic));
}

void TeleportPowerup::PopPlayerOut() {
  if (isBeingDestroyed()) return;
  Sequence s = Own(Tweens::NewSequence());
  s.AppendInterval(0.1f)
      .Append(Tweens::ScaleTo(&gameObject(), 1.3f * radius, 0.2f).SetEase(Ease::OutCubic))
      .Append(Tweens::ScaleTo(&gameObject(), radius, 0.15f).SetEase(Ease::InCubic));
}

void TeleportPowerup::TeleportPlayer(PlayerMovement* player) {
  TeleportPowerup* partner = _pairedPowerup.get();
  if (!shouldTeleport || !player || !partner) return;
  float perimeter = attachedEnemy ? attachedEnemy->GetPerimeter() : 0;
  // The partner's position is in degrees and is turned into a length along the outline: 90 degrees
  // on a perimeter of 40 gives 10 units.
  player->SetPositionInUnits(partner->position * perimeter / 360.0f);
  if (breakAfterUse) {
    // Both flags are set before either object is destroyed, so neither pad accepts the ship again
    // and OnUpdate skips the pop-out.
    _destroying = partner->_destroying = true;
    world().Destroy(&partner->gameObject());
    world().Destroy(&gameObject());
  } else {
    SetTeleportCooldown();
    // The partner cools down too; otherwise the ship, arriving on it, would be sent straight back.
    partner->SetTeleportCooldown();
  }
}

void TeleportPowerup::OnUpdate() {
  float dt = Time::deltaTime();
  if (_playerIn) {
    _timeToTeleportPlayer += dt;
    if (_timeToTeleportPlayer > timeBeforeTp) {
      _timeToTeleportPlayer = 0;
      // Fetched before the jump, because a pair that breaks after use may unlink while
      // TeleportPlayer runs.
      TeleportPowerup* partner = _pairedPowerup.get();
      TeleportPlayer(_playerMovement.get());
      if (partner && !partner->_destroying) partner->PopPlayerOut();  // a broken pair has gone
      PlayerExit();
    }
  }
  _teleportTimer += dt;
  _powerUpTimer += dt;
  if (_powerUpTimer > activeTime && !_dying) KillPowerUp();
  if (GameObject* o = outline.get()) {
    Vector3 e = o->transform().localEulerAngles();
    o->transform().SetLocalEulerAngles({e.x, e.y, e.z + _outlineRotationSpeed * dt});
  }
}

void TeleportPowerup::KillPowerUp() {
  // Refuses the ship and unlinks first, so that nobody is sent to or from a pad that is shrinking.
  _destroying = true;
  TellDestroyedSelf();
  if (auto* c = gameObject().GetComponent<CircleCollider2D>()) c->SetEnabled(false);
  // The shrink is staggered like the growth: 0.25 s for id 0, 0.35 s for id 1.
  ShrinkAndDestroy(static_cast<float>(teleportId) * 0.1f + 0.25f);
}

void TeleportPowerup::RegisterMove() {
  MoveRegistry::Register<"TeleportPowerup", TeleportPowerup>({"TeleportPowerup", [](GameObject& root) {
    World& w = root.world();
    auto* c = root.AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetTrigger(true);
    auto* s = root.AddComponent<SpriteRenderer>();
    s->shape = Shape::Circle(0.5f);
    s->color = KeyColor(GameGreys::Extra, 0.3f);
    auto* os = w.CreateObject("Outline", &root)->AddComponent<SpriteRenderer>();
    os->shape = Shape::RegularPolygon(6, 0.5f).Outline(0.05f);
    os->color = KeyColor(GameGreys::Extra);
    root.AddComponent<TeleportPowerup>();
  }});
}

}  // namespace rr::Powerups
