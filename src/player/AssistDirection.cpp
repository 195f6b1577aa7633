#include "player/AssistDirection.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementReverse.h"
#include "player/PlayerMovements.h"
#include "presentation/EffectRandom.h"

namespace rr {

void AssistDirection::OnStart() {
  if (!playerMovements)
    if (GameObject* ship = world().FindWithTag("Player")) playerMovements = ship->GetComponent<PlayerMovements>();
  if (!playerMovements) {
    Log::Warning("AssistDirection on '" + gameObject().name() + "': no ship (tagged \"Player\") with its movements");
    return;
  }
  StartRoutine(WaitForMovement());
}

Routine AssistDirection::WaitForMovement() {
  co_await WaitUntil([this] { return !playerMovements || playerMovements->Started(); });
  PlayerMovement* m = playerMovements ? playerMovements->movement() : nullptr;
  if (!m) co_return;
  _playerMovement = m;
  if (dynamic_cast<PlayerMovementReverse*>(m)) {
    _pressListener = m->onButtonPressed.AddListener([this] {
      _spawningArrows = true;
      _spawnTimer = 0;
    });
    _releaseListener = m->onButtonReleased.AddListener([this] { _spawningArrows = false; });
  } else if (isOnPlayer) {
    gameObject().SetActive(false);
  } else {
    _pressListener = m->onButtonPressed.AddListener([this] { DirectionChanged(); });
  }
}

void AssistDirection::OnDestroy() {
  if (PlayerMovement* m = _playerMovement.get()) {
    m->onButtonPressed.RemoveListener(_pressListener);
    m->onButtonReleased.RemoveListener(_releaseListener);
  }
}

void AssistDirection::OnUpdate() {
  const float dt = Time::deltaTime();
  length += (1 - length) * std::min(1.0f, LENGTH_RECOVERY * dt);
  if (!_spawningArrows) return;
  _spawnTimer += dt;
  if (_spawnTimer >= spawnArrowEvery) {
    _spawnTimer -= spawnArrowEvery;
    DirectionChangeContinual();
  }
}

AssistDirectionGhost* AssistDirection::SpawnSet() {
  if (!_playerMovement || !EffectRandom::IsDrawn(world())) return nullptr;
  const Template* t = Templates::Find(arrowSet);
  if (!t) {
    Log::Warning("AssistDirection on '" + gameObject().name() + "': no arrow set template \"" + arrowSet + "\"");
    return nullptr;
  }
  GameObject* set = Instantiate(*t, &gameObject(), Vector3{}, transform().rotation());
  ++setsSpawned;
  return set->GetComponent<AssistDirectionGhost>();
}

void AssistDirection::DirectionChanged() {
  if (AssistDirectionGhost* set = SpawnSet())
    set->FireArrow(*_playerMovement, length * EffectRandom::Range(SWEEP_FACTOR_MIN, SWEEP_FACTOR_MAX), false);
  length -= lengthReduction;
}

void AssistDirection::DirectionChangeContinual() {
  if (AssistDirectionGhost* set = SpawnSet())
    set->FireArrow(*_playerMovement, EffectRandom::Range(SINGLE_LENGTH_MIN, SINGLE_LENGTH_MAX), true);
}

}  // namespace rr
