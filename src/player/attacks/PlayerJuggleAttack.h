// PlayerJuggleAttack: a small stock of balls thrown at the target every 0.2 s while any is in
// hand. A ball (PlayerJuggleBullet) that hits bounces back into the arena: caught again by the
// ship's juggler zone ("Player/JugglerTrigger") it refills the stock, landed on the outline it
// becomes a pickup (JugglePickUp) the ship collects by running over it. One ball is permanent:
// it never expires and is worth more when caught. After a dry spell (no ammunition for longer
// than the normal interval) the next ball caught is thrown again at once (0.05 s).
//
// The juggler zone is a child of the ship (made here when the ship has none). A ghost's copy
// starts empty and hands what it holds to the ship when it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "player/PlayerAttack.h"

namespace rr {

class Text;

class PlayerJuggleAttack : public PlayerAttack {
 public:
  static constexpr const char* HOLDER_TAG = "Player/JugglerTrigger";
  static constexpr float TOSS_TIME = 0.4f;        // seconds of a ball's toss
  static constexpr float HOLDER_RADIUS = 0.9f;    // world units: the catching zone

  bool debugGUI = false;
  int _ammo = 0;
  int _maxAmmo = 4;
  int permanentBulletCount = 1;
  int nonPermanentStartingBullets = 2;            // authored
  std::vector<Ref<GameObject>> _bullets;          // live balls and pickups
  bool _shootFast = false;
  float _normalTimeToShoot = 0.2f;                // seconds
  float _fastTimeToShoot = 0.05f;                 // seconds
  float _shootSessionTimer = 0;                   // the dry spell, seconds
  Ref<GameObject> _bulletHolder;
  int _highestCount = 0;

  void AddAmmo(int ammoAmount);
  int GetAmmo() const { return _ammo; }
  std::vector<GameObject*> GetBulletList() const;
  /// Permanent balls and pickups in the list, counted up to permanentBulletCount.
  int GetPermanentBulletsCountOnArena() const;
  /// `bullet` became `pickup`.
  void DestroyedBullet(GameObject* bullet, GameObject* pickup);

  float GetBulletTimeToShoot() const override { return _shootFast ? _fastTimeToShoot : _normalTimeToShoot; }
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// The development read-out shown with debugGUI.
  std::string DebugText() const;
  void OnGui() override;
  void Shoot() override;
  void PauseShooting() override;

  /// The juggler zone under `ship` (made when missing).
  static GameObject* EnsureHolder(GameObject& ship);

 private:
  Ref<Text> _debugText;
};

}  // namespace rr
