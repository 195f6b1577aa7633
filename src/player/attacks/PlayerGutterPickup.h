// PlayerGutterPickup: a landed gutter (tagged "GutterPickup"). Every `timeToGrow` seconds its
// level steps up or down (1, 2, 3, 2, 1, ...), shown by its level sprite and a brief up or
// down notification; the ship (not dashing) or the ghost running over it holds the gutter at
// that level. In an attack-speed zone it flies to the ship by itself; a recall (a pause, the
// end of the fight) sends it straight to the ship.
// It lies on the road: when the boss moves, a RoadAnchor carries it along with the road.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class SpriteRenderer;
class WhaleGutterAttack;

class PlayerGutterPickup : public Component {
 public:
  static constexpr const char* TEMPLATE = "GutterPickup";
  static constexpr float RECALL_SPEED = 30;     // world units per second
  static constexpr float NOTIFICATION_OFFSET = 2;  // world units from the pickup

  float _growTimer = 0;
  int _gutterLevel = 1;
  bool _growing = true;
  float timeToGrow = 3;               // seconds per level step
  Ref<GameObject> _player;
  Ref<WhaleGutterAttack> _playerAttack;
  bool _recalling = false;
  Ref<GameObject> gutters;            // its children are the level sprites, level n at n − 1
  float timeToFlyToAttackZone = 1;    // seconds
  Ref<GameObject> _levelNotification;
  Ref<SpriteRenderer> levelUp, levelDown;

  void SetPickupLevel(int lvl);
  void Recall() { _recalling = true; }
  /// Finds the ship and its gutter attack.
  void SetPlayer();
  int level() const { return _gutterLevel; }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;

  static void RegisterTemplate();

 private:
  void StepLevel();
  int _gameFinished = 0;
  bool _flyingToZone = false;
};

}  // namespace rr
