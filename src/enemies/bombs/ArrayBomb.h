// ArrayBomb: one growing bomb of the "ArrayOfBombs" move. It lies where its controller put it
// and grows by `growthSpeed` per second from `bombStartSize`; the ship picks it up by touching
// it when it carries nothing, and it then rides on the ship. Carried into the safe zone (tagged
// "ArrayBombSafeZone") it is dropped and destroyed without exploding; left for more than
// `timeToExplode` seconds of game time it explodes: its blast (first child) comes on and the
// bomb is destroyed half a second later. A bomb that explodes while carried is dropped first, so
// the ship can pick up the next one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class PlayerInventory;

class ArrayBomb : public Component {
 public:
  static constexpr float BLAST_TIME = 0.5f;  // seconds the blast shows before the bomb is gone
  static constexpr const char* SAFE_ZONE_TAG = "ArrayBombSafeZone";

  float bombStartSize = 1;   // scale at the start
  float currentSize = 1;     // scale now
  float growthSpeed = 0;     // scale per second
  float timeToExplode = 5;   // seconds of game time from the first frame
  float spawnTime = 0;       // game time of the first frame
  bool deleteStarted = false;
  bool pickedUp = false;
  Ref<PlayerInventory> player;

  void SetParameters(float startSize, float growth, float explodeAfter);
  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(Collider2D& other) override;
  /// Off the outline without a blast (a clear): the ship drops it, it hurts no more and
  /// shrinks away.
  void Defuse();

  static void RegisterTemplate();

 private:
  void Explode();
  bool _defused = false;
};

}  // namespace rr
