#include "player/PlayerJuice_GasCloud.h"

#include "fight/GameState.h"
#include "platform/base/Log.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"
#include "presentation/EffectRandom.h"

namespace rr {

namespace {
constexpr float kMostAuthored = 1e4f;
constexpr const char* kEntry = "gasCloud";
}  // namespace

void PlayerJuice_GasCloud::ApplyAuthored(const TuningFile& f) {
  auto number = [&](const char* key, float& out) { f.Number(kEntry, key, 0, kMostAuthored, out); };
  number("spawnTimeTrigger", spawnTimeTrigger);
  number("travelOutDistance", travelOutDistance);
  number("startScale", startScale);
  number("gasTimeMin", gasTimeMin);
  number("gasTimeMax", gasTimeMax);
  number("dashScaleMin", dashScaleMin);
  number("dashScaleMax", dashScaleMax);
  number("gasTimeDashMin", gasTimeDashMin);
  number("gasTimeDashMax", gasTimeDashMax);
  number("dashPositionRng", dashPositionRng);
}

void PlayerJuice_GasCloud::OnStart() {
  _playerMovement = gameObject().GetComponentInParent<PlayerMovement>();
  _spawnTimeTriggerInitial = spawnTimeTrigger;
  _playerSpriteTransform = gameObject().parent();
  _spawnCloudMod = FIRST_OUT_EVERY;
}

void PlayerJuice_GasCloud::OnUpdate() {
  if (CurrentGameState(world()) != GameState::Active) return;
  // The movement joins the ship at its first frame, maybe after this one's.
  if (!_playerMovement) _playerMovement = gameObject().GetComponentInParent<PlayerMovement>();
  _spawnTime += Time::deltaTime();
  if (_spawnTime >= spawnTimeTrigger) {
    SpawnCont();
    _spawnTime = 0;
  }
}

GasStream* PlayerJuice_GasCloud::Spawn(GasStream::GasType type, float scale) {
  if (!EffectRandom::IsDrawn(world())) return nullptr;
  const Template* t = Templates::Find(gasCloud);
  if (!t) {
    Log::Warning("PlayerJuice_GasCloud on '" + gameObject().name() + "': no gas template \"" + gasCloud + "\"");
    return nullptr;
  }
  GameObject* puff = Instantiate(*t, nullptr, transform().position(), Quaternion{});
  puff->transform().SetLocalScale({scale, scale, scale});
  auto* gas = puff->GetComponent<GasStream>();
  if (!gas) {
    Log::Warning("PlayerJuice_GasCloud on '" + gameObject().name() + "': \"" + gasCloud + "\" carries no GasStream");
    world().Destroy(puff);
    return nullptr;
  }
  gas->gasType = type;
  return gas;
}

void PlayerJuice_GasCloud::Retrigger() {
  const float speedUp = _playerMovement ? _playerMovement->speedUpNormalized : 0.0f;
  spawnTimeTrigger = _spawnTimeTriggerInitial * (1.0f - 0.5f * speedUp);
}

void PlayerJuice_GasCloud::SpawnCont() {
  if (GasStream* gas = Spawn(GasStream::GasType::PlayerNormal, startScale))
    gas->gasTime = EffectRandom::Range(gasTimeMin, gasTimeMax);
  if (_spawnCount % _spawnCloudMod == 0) SpawnOut();
  Retrigger();
  ++_spawnCount;
}

void PlayerJuice_GasCloud::SpawnOut() {
  const GameObject* sprite = _playerSpriteTransform.get();
  const Vector3 up = sprite ? sprite->transform().up() : Vector3::up();
  const Vector3 right = sprite ? sprite->transform().right() : Vector3::right();
  const float r = EffectRandom::Range(OUT_SPREAD_MIN, OUT_SPREAD_MAX);
  const bool left = !_playerMovement || _playerMovement->direction == PlayerDirection::Left;
  const Vector3 away = left ? (-up - right * r) : (right * r - up);
  if (GasStream* gas = Spawn(GasStream::GasType::PlayerOut, startScale)) {
    gas->destination = transform().position() + away * travelOutDistance;
    gas->gasTime = EffectRandom::Range(gasTimeMin, gasTimeMax);
  }
  Retrigger();
  _spawnCloudMod = EffectRandom::Range(OUT_EVERY_MIN, OUT_EVERY_MAX + 1);
}

void PlayerJuice_GasCloud::SpawnForDash() {
  const float scale = EffectRandom::Range(dashScaleMin, dashScaleMax);
  GasStream* gas = Spawn(GasStream::GasType::DashEnding, scale);
  if (!gas) return;
  gas->gasTime = EffectRandom::Range(gasTimeDashMin, gasTimeDashMax);
  const Vector3 jitter{EffectRandom::Range(-dashPositionRng, dashPositionRng),
                       EffectRandom::Range(-dashPositionRng, dashPositionRng), 0};
  gas->transform().SetPosition(gas->transform().position() + jitter);
}

}  // namespace rr
