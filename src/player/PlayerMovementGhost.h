// PlayerMovementGhost: the Ghost ability. A press spawns a ghost `ghostOffset` units ahead of
// the ship on the outline, with the equipped attack of its own, and costs a share of the climb;
// while the button is held the ship keeps its press-time speed and the ghost runs on and speeds
// up along its own curve, facing the boss; letting go teleports the ship onto the ghost (an
// outline fades where it was) and the ghost goes. A pause teleports at once. At most one ghost.
//
// The ghost template TEMPLATE (tag "Ghost", a circle trigger and a sprite child with the
// "AttackOrigin" its attack fires from) is registered by RegisterTemplate; the record names the
// template to spawn.
#pragma once

#include "platform/audio/AudioManager.h"
#include "platform/core/Object.h"
#include "player/MovementDataGhost.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

class PlayerMovementGhost : public PlayerMovement, public GhostSpeedSource {
 public:
  static constexpr const char* TEMPLATE = "PlayerGhost";
  static constexpr const char* HOLD_CUE = "SFX_KAV_GhostHold";
  static constexpr const char* RELEASE_CUE = "SFX_KAV_GhostRelease";
  static constexpr float GHOST_START_SCALE = 0.001f;  // of full scale
  static constexpr float GHOST_SCALE = 1.25f;
  static constexpr float GHOST_GROW_TIME = 0.4f;      // seconds
  static constexpr float OUTLINE_SHRINK_TIME = 0.35f; // seconds
  static constexpr float SHIP_GROW_TIME = 0.3f;       // seconds

  MovementDataGhost abilityMovementData;  // set by PlayerMovements
  float _fixedSpeed = 0;                  // the ship's speed at the press
  float _fixedSpeedUp = 0;
  Ref<GameObject> _ghost;
  float _currentGhostSpeed = 0;
  float _currentGhostPositionInUnits = 0;
  float _currentGhostSpeedUpValue = 0;
  float _currentGhostSpeedUpNormalized = 0;
  PlayerDirection _currentGhostDirection = PlayerDirection::Left;
  float ghostNormalizedSpeed = 0;
  Ref<GameObject> playerSprite;           // the ship's first child
  SoundHandle _ghostSound;

  void OnStart() override;
  void OnDestroy() override;
  void Ability(bool click, bool hold, bool release) override;
  void PauseMovement() override;

  void CreateGhost();
  void GhostMove();
  void GhostSpeedUp();
  void GhostLookAtBoss();
  void TeleportToGhost();
  float GetGhostPositionInUnits() const { return _currentGhostPositionInUnits; }
  GameObject* ghost() const { return _ghost.get(); }

  // GhostSpeedSource.
  float GhostNormalizedSpeed() const override { return ghostNormalizedSpeed; }

  /// Registers the default ghost template TEMPLATE.
  static void RegisterTemplate();
};

}  // namespace rr
