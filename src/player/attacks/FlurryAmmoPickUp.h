// FlurryAmmoPickUp: the Flurry attack's ammo box. It runs along the outline at `movementSpeed`
// in `_direction` and loses value every `timeToChangeStage` seconds (one stage sprite after
// another, worth `ammoCountStages[stage]` shots), down to its last stage. It spawns on the ship,
// so it counts contacts only once a ship or ghost has left it; then the ship (not dashing) or
// the ghost that meets it takes its ammunition, and an active attack-speed zone that it passes
// through gives it back its full value.
//
// Template TEMPLATE (registered by RegisterTemplate): a trigger disc and one child per stage.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class EnemyBase;
class GameObject;

class FlurryAmmoPickUp : public Component {
 public:
  static constexpr const char* TEMPLATE = "FlurryAmmoBox";
  static constexpr const char* PICKUP_CUE = "SFX_KAV_FlurryAmmoPickup";

  std::vector<Ref<GameObject>> ammoSprites;  // one object per stage (found as children "Stage<i>" when empty)
  std::vector<int> ammoCountStages;          // shots per stage (authored)
  float timeToChangeStage = 2;               // seconds per stage (authored)
  float movementSpeed = 4;                   // perimeter units per second (authored)
  bool _enabled = false;                     // a ship or ghost has left it once
  int _direction = 1;                        // +1 or -1 along the outline
  int _ammoStage = 0;
  Ref<EnemyBase> _attachedEnemy;
  float _positionInUnits = 0;

  void SetStage(int stage);
  int GetAmmoAmount() const;
  void SetDirection(int direction) { _direction = direction < 0 ? -1 : 1; }
  void SetPositionInUnits(float positionInUnits) { _positionInUnits = positionInUnits; }
  void SetEnemy(EnemyBase* enemy);

  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;
  void OnContactEnd(Collider2D& other) override;

  /// Registers TEMPLATE with the authored tuning.
  static void RegisterTemplate();

 private:
  Routine Decay();
  void Show(int stage, bool on);
  RoutineHandle _decay;  // the running decay routine
};

}  // namespace rr
