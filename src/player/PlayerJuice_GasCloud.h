// PlayerJuice_GasCloud: the ship's exhaust, on a child of the ship's sprite at its tail. While
// the fight is Active it leaves a puff (GasStream, PlayerNormal) every `spawnTimeTrigger`
// seconds, up to twice as often at full speed-up, and now and then (every 3rd to 11th puff) an
// outward puff (PlayerOut) that drifts off to the side the ship leaves behind. At a dash's end
// the Dash ability asks it for the burst, four times (SpawnForDash: big DashEnding puffs around
// the tail). Its random numbers come from EffectRandom; it spawns nothing in a World that is not
// drawn. Tuning: the "gasCloud" entry of PlayerJuice::AUTHORED_FILE.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/PlayerHooks.h"
#include "presentation/GasStream.h"

namespace rr {

class GameObject;
class PlayerMovement;
class TuningFile;

class PlayerJuice_GasCloud : public Component, public DashGasClouds {
 public:
  static constexpr int OUT_EVERY_MIN = 3;    // puffs between outward puffs, at least
  static constexpr int OUT_EVERY_MAX = 11;   // ... and at most
  static constexpr int FIRST_OUT_EVERY = 4;  // before the first outward puff
  static constexpr float OUT_SPREAD_MIN = 0.5f, OUT_SPREAD_MAX = 2.0f;  // sideways share of the drift

  // Authored.
  std::string gasCloud = GasStream::TEMPLATE;  // template of the puff
  float spawnTimeTrigger = 0.2f;  // seconds between puffs at base speed
  float travelOutDistance = 2;    // world units an outward puff drifts
  float startScale = 1;
  float gasTimeMin = 0.2f, gasTimeMax = 1;          // seconds of a puff's life
  float dashScaleMin = 2, dashScaleMax = 3;         // a dash-end puff's scale
  float gasTimeDashMin = 0.2f, gasTimeDashMax = 1;  // seconds of a dash-end puff's life
  float dashPositionRng = 0.5f;                     // world units of scatter in x and y

  // Kept.
  Ref<PlayerMovement> _playerMovement;
  Ref<GameObject> _playerSpriteTransform;  // the parent: the ship's sprite
  float _spawnTime = 0;                    // seconds since the last puff
  float _spawnTimeTriggerInitial = 0.2f;
  int _spawnCount = 0;
  int _spawnCloudMod = FIRST_OUT_EVERY;

  void ApplyAuthored(const TuningFile& f);

  void SpawnForDash() override;

  void OnStart() override;
  void OnUpdate() override;

 private:
  void SpawnCont();
  void SpawnOut();
  /// A puff of `type` here, or nullptr (no template, or nothing drawn).
  GasStream* Spawn(GasStream::GasType type, float scale);
  void Retrigger();
};

}  // namespace rr
