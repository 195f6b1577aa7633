#include "player/attacks/FlurryAmmoPickUp.h"

#include <cmath>
#include <stdexcept>

#include "fight/EnemyBase.h"
#include "platform/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/attacks/AttackModuleTuning.h"
#include "player/attacks/PlayerFlurryAttack.h"
#include "player/powerups/AttackSpeedPowerup.h"
#include "player/powerups/BasePowerup.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {
constexpr float kBoxRadius = 0.35f;   // world units: the trigger
constexpr float kPipSize = 0.13f;     // world units: one shot's pip
constexpr float kPipGap = 0.17f;      // world units between pips
}  // namespace

void FlurryAmmoPickUp::SetEnemy(EnemyBase* enemy) { _attachedEnemy = enemy; }

void FlurryAmmoPickUp::Show(int stage, bool on) {
  if (stage >= 0 && stage < static_cast<int>(ammoSprites.size()))
    if (GameObject* s = ammoSprites[static_cast<size_t>(stage)].get()) s->SetActive(on);
}

void FlurryAmmoPickUp::OnStart() {
  if (ammoSprites.empty())
    for (size_t i = 0; i < ammoCountStages.size(); ++i)
      if (GameObject* s = gameObject().FindChild("Stage" + std::to_string(i))) ammoSprites.emplace_back(s);
  if (ammoSprites.size() != ammoCountStages.size())
    throw std::invalid_argument("ammoSprites and ammoCountStages must be the same size");
  for (int i = 0; i < static_cast<int>(ammoSprites.size()); ++i) Show(i, i == _ammoStage);
  _decay = StartRoutine(Decay());
}

Routine FlurryAmmoPickUp::Decay() {
  while (_ammoStage < static_cast<int>(ammoCountStages.size()) - 1) {
    co_await WaitSeconds(timeToChangeStage);
    Show(_ammoStage, false);
    ++_ammoStage;
    Show(_ammoStage, true);
  }
}

void FlurryAmmoPickUp::SetStage(int stage) {
  Show(_ammoStage, false);
  _ammoStage = stage;
  Show(_ammoStage, true);
  StopRoutine(_decay);
  _decay = StartRoutine(Decay());
}

int FlurryAmmoPickUp::GetAmmoAmount() const {
  if (_ammoStage < 0 || _ammoStage >= static_cast<int>(ammoCountStages.size())) return 0;
  return ammoCountStages[static_cast<size_t>(_ammoStage)];
}

void FlurryAmmoPickUp::OnUpdate() {
  EnemyBase* enemy = _attachedEnemy.get();
  if (!enemy) return;
  const float perimeter = enemy->GetPerimeter();
  if (!(perimeter > 0)) return;
  _positionInUnits = std::fmod(_positionInUnits + movementSpeed * Time::deltaTime() * static_cast<float>(_direction),
                               perimeter);
  transform().SetPosition(enemy->GetPositionUnits(_positionInUnits));
}

void FlurryAmmoPickUp::OnContactEnd(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag("Player") || o.CompareTag("Ghost")) _enabled = true;
}

void FlurryAmmoPickUp::OnContactStart(Collider2D& other) {
  if (!_enabled || gameObject().destroyPending()) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("PowerUp/AttackSpeed")) {
    auto* zone = o.parent() ? o.parent()->GetComponent<Powerups::AttackSpeedPowerup>() : nullptr;
    if (zone && zone->IsActivated()) SetStage(0);
    return;
  }
  const bool ship = o.CompareTag("Player") && !Powerups::BasePowerup::IsDashing(o);
  if (!ship && !o.CompareTag("Ghost")) return;
  auto* attack = o.GetComponent<PlayerFlurryAttack>();
  if (!attack) return;
  StopRoutine(_decay);
  attack->AddAmmo(GetAmmoAmount());
  world().Service<AudioManager>().Play(PICKUP_CUE, /*allowOverlap=*/true, /*loop=*/false);
  world().Destroy(&gameObject());
}

void FlurryAmmoPickUp::RegisterTemplate() {
  const FlurryTuning& t = AttackModuleTuning::Authored().flurry;
  Templates::Register({TEMPLATE, [t](GameObject& root) {
                         World& w = root.world();
                         auto* c = root.AddComponent<CircleCollider2D>();
                         c->SetRadius(kBoxRadius);
                         c->SetTrigger(true);
                         auto* frame = w.CreateObject("Frame", &root)->AddComponent<SpriteRenderer>();
                         frame->shape = Shape::Ring(kBoxRadius, kBoxRadius - 0.06f);
                         frame->color = KeyColor(GameGreys::Extra);
                         // Stage i shows one pip per shot it is worth, in a row.
                         for (size_t i = 0; i < t.ammoCountStages.size(); ++i) {
                           GameObject* stage = w.CreateObject("Stage" + std::to_string(i), &root);
                           const int pips = t.ammoCountStages[i];
                           for (int p = 0; p < pips; ++p) {
                             GameObject* pip = w.CreateObject("Pip", stage);
                             pip->transform().SetLocalPosition({(static_cast<float>(p) - (pips - 1) * 0.5f) * kPipGap, 0, 0});
                             auto* s = pip->AddComponent<SpriteRenderer>();
                             s->shape = Shape::Rectangle(kPipSize, kPipSize);
                             s->color = KeyColor(GameGreys::Player);
                           }
                         }
                         auto* box = root.AddComponent<FlurryAmmoPickUp>();
                         box->ammoCountStages = t.ammoCountStages;
                         box->timeToChangeStage = t.timeToChangeStage;
                         box->movementSpeed = t.movementSpeed;
                       }});
}

}  // namespace rr
