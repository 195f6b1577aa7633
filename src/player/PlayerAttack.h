// PlayerAttack: what every attack of the ship shares: the fire timing, the bullet stage chosen
// by the ship's normalized speed (slow up to ATTACK_STAGE_1, medium up to ATTACK_STAGE_2, fast
// above; an attack-speed zone makes every shot fast), the target (the nearest orbiter when the
// list was last sorted, else the boss) and the orbiter list itself.
//
// The attack is added to the ship by PlayerAttacks.InitializeAttack when shooting may begin;
// a ghost's attack reads the ghost's speed. Nothing fires while the game state is Inactive or
// between PauseShooting and ResumeShooting (the timing then stands still).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/ActionList.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "player/PlayerAttackData.h"

namespace rr {

class EnemyBase;
class GameObject;
class PlayerMovement;
class PlayerBullet;

/// What a player shot hit.
enum class EnemyHitType : int32_t { None = 0, Boss = 1, Orbiter = 2 };

class PlayerAttack : public Component {
 public:
  static constexpr float ATTACK_STAGE_1 = 0.4f;    // normalized speed up to which shots are slow
  static constexpr float ATTACK_STAGE_2 = 0.925f;  // ... and up to which they are medium

  Ref<PlayerMovement> movement;      // whose speed drives the attack
  Ref<Component> juiceSprite;        // the feedback nozzle (AttackFeedback)
  Ref<EnemyBase> attachedEnemy;      // the boss
  float timeForShoot = 1;            // current interval, seconds
  float currentTime = 1;             // seconds since the last shot
  Ref<GameObject> attackPosition;    // where bullets start
  bool insideAttackSpeedZone = false;
  Ref<GameObject> attackZone;
  std::vector<Ref<GameObject>> _orbiters;  // nearest first, as of the last sort
  bool _canShoot = true;
  Vector3 powerupPosition;
  float powerupRadius = 0;
  PlayerAttackData attackData;
  bool isGhost = false;              // this attack sits on the Ghost ability's ghost
  ActionList<> onOrbiterAdded, onOrbiterRemoved;

  virtual void Shoot() = 0;
  virtual void Reset() { currentTime = 0; }
  void OnStart() override;
  void OnUpdate() override;
  /// The bullet template for the current stage.
  virtual std::string GetBulletType() const;
  /// The fire interval for the current stage, seconds.
  virtual float GetBulletTimeToShoot() const;
  virtual void PauseShooting() { _canShoot = false; }
  virtual void ResumeShooting() { _canShoot = true; }

  void SetMovement(PlayerMovement* newMovement);
  void AddOrbiter(GameObject* orbiter);
  void RemoveOrbiter(GameObject* orbiter);
  std::vector<GameObject*> GetOrbiters() const;
  void EnteredAttackSpeedZone(Vector3 pos, float r, GameObject* zone);
  void LeftAttackSpeedZone() { insideAttackSpeedZone = false; }
  bool GetInsideAttackZone() const { return insideAttackSpeedZone; }
  float GetNormalizedSpeed() const;

  /// The first orbiter of the list when there is one, else the boss's object.
  GameObject* Target() const;
  /// Copies `templateName` and launches it from attackPosition toward Target(); nullptr (a
  /// warning once per name) when no such template is registered.
  PlayerBullet* SpawnBullet(const std::string& templateName);

 protected:
  /// The movement is a Dash that is dashing (not for a ghost's attack).
  bool Dashing() const;
  /// juiceSprite = the feedback nozzle (AttackFeedback) among this object's children.
  void FindFeedback();
  /// The ship's squash and nozzle flash of a shot (nothing for a ghost's attack).
  void ShotFeedback();
  /// The object tagged "AttacksHolder" (what ClearAttacks reaches), or nullptr.
  GameObject* AttacksHolder() const;

 private:
  void SortOrbiters();
};

}  // namespace rr
