// AssistDirection: the direction-assist arrows. Once the ship's movement has started it listens
// to the button: with Reverse equipped a press starts a stream of single arrows (one every
// `spawnArrowEvery` seconds) and the release stops it; with any other movement each press that
// turns the ship fires a full sweep (AssistDirectionGhost) whose length shrinks by
// `lengthReduction` per quick press and comes back toward 1 within about a second. Sweeps come
// from the arena's centre, so the object sits there (a copy on the ship switches itself off
// except under Reverse). Spawns nothing in a World that is not drawn; its random numbers come
// from EffectRandom.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/AssistDirectionGhost.h"

namespace rr {

class PlayerMovement;
class PlayerMovements;

class AssistDirection : public Component {
 public:
  static constexpr float LENGTH_RECOVERY = 2;   // per second: the length's easing back to 1
  static constexpr float SWEEP_FACTOR_MIN = 0.8f, SWEEP_FACTOR_MAX = 1.2f;
  static constexpr float SINGLE_LENGTH_MIN = 0.3f, SINGLE_LENGTH_MAX = 0.45f;

  // Authored.
  std::string arrowSet = AssistDirectionGhost::TEMPLATE;  // template of one set of arrows
  float lengthReduction = 0.3f;   // lost per press
  float spawnArrowEvery = 0.15f;  // seconds between Reverse's single arrows
  bool isOnPlayer = false;

  // Kept.
  Ref<PlayerMovements> playerMovements;
  Ref<PlayerMovement> _playerMovement;
  float length = 1;
  bool _spawningArrows = false;
  float _spawnTimer = 0;
  int setsSpawned = 0;            // arrow sets made so far

  void DirectionChanged();
  void DirectionChangeContinual();

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Routine WaitForMovement();
  AssistDirectionGhost* SpawnSet();
  int _pressListener = 0;
  int _releaseListener = 0;
};

}  // namespace rr
