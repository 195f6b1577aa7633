#include "enemies/bombs/ArrayBomb.h"

#include "enemies/EnemyAttack.h"
#include "enemies/bombs/ArrayBombBlast.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/PlayerInventory.h"
#include "presentation/GameGreys.h"

namespace rr {

void ArrayBomb::SetParameters(float startSize, float growth, float explodeAfter) {
  bombStartSize = startSize;
  growthSpeed = growth;
  timeToExplode = explodeAfter;
}

void ArrayBomb::OnStart() {
  spawnTime = Time::time();
  transform().SetLocalScale(Vector3(bombStartSize, bombStartSize, 0));
  currentSize = bombStartSize;
}

void ArrayBomb::OnUpdate() {
  if (_defused) return;  // shrinking away
  if (!deleteStarted && Time::time() - spawnTime > timeToExplode) Explode();
  if (pickedUp && player) transform().SetPosition(player->transform().position());
  transform().SetLocalScale(Vector3(currentSize, currentSize, 0));
  currentSize += growthSpeed * Time::deltaTime();
}

void ArrayBomb::Explode() {
  deleteStarted = true;
  if (pickedUp && player) player->ItemDropped();  // the ship may carry the next one
  pickedUp = false;
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
  if (Transform* blast = transform().childCount() > 0 ? transform().GetChild(0) : nullptr) {
    EnemyAttack::CountAgeFrom(blast->gameObject(), spawnTime);  // the ship watched the bomb grow
    blast->gameObject().SetActive(true);
  }
  DelayedCall(BLAST_TIME, [this] { world().Destroy(&gameObject()); });
}

void ArrayBomb::Defuse() {
  if (deleteStarted) return;  // already blowing up or defused: it ends on its own
  deleteStarted = _defused = true;
  if (pickedUp && player) player->ItemDropped();
  pickedUp = false;
  EnemyAttack::Disarm(gameObject());
}

void ArrayBomb::OnContactStart(Collider2D& other) {
  if (deleteStarted) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    auto* inventory = o.GetComponent<PlayerInventory>();
    // The inventory holds one item at a time, so a ship that already carries something leaves this
    // bomb lying.
    if (pickedUp || !inventory || inventory->HasItem()) return;
    inventory->ItemPickedUp();
    pickedUp = true;
    player = inventory;
  } else if (o.CompareTag(SAFE_ZONE_TAG) && pickedUp) {
    if (player) player->ItemDropped();
    pickedUp = false;
    // Set before Destroy so that no later update or contact can start an explosion on a defused
    // bomb.
    deleteStarted = true;
    world().Destroy(&gameObject());
  }
}

void ArrayBomb::RegisterTemplate() {
  TuningFile tuning = TuningFile::Load(Paths::Asset("enemies/bombs.json"));
  float radius = tuning.NumberOr("ArrayBomb", "radius", 0.5f, 0.05f, 5.0f);
  float blastRadius = tuning.NumberOr("ArrayBomb", "blastRadius", 1.5f, 0.05f, 20.0f);
  // The cast drops the fraction, so a tuned damage of 1.9 becomes 1.
  int damage = static_cast<int>(tuning.NumberOr("ArrayBomb", "damage", 1, 0, 100));
  // The tuning values are captured by copy, so bombs built later don't read the file again.
  Templates::Register({"ArrayBomb", [=](GameObject& root) {
                         World& w = root.world();
                         GameObject* blast = w.CreateObject("Blast", &root);
                         blast->SetActive(false);
                         auto* blastSprite = blast->AddComponent<SpriteRenderer>();
                         blastSprite->shape = Shape::Circle(blastRadius);
                         blastSprite->color = KeyColor(GameGreys::Enemy, 0.6f);
                         auto* blastCol = blast->AddComponent<CircleCollider2D>();
                         blastCol->SetRadius(blastRadius);
                         blastCol->SetTrigger(true);
                         blast->AddComponent<ArrayBombBlast>()->damage = damage;
                         auto* sprite = root.AddComponent<SpriteRenderer>();
                         sprite->shape = Shape::Circle(radius);
                         sprite->color = KeyColor(GameGreys::Enemy);
                         auto* col = root.AddComponent<CircleCollider2D>();
                         col->SetRadius(radius);
                         col->SetTrigger(true);
                         root.AddComponent<ArrayBomb>();
                       }});
}

}  // namespace rr
