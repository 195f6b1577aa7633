// OrbiterShield: the orbiter that makes the boss immune (BossHP._isImmune) from its set-up until
// it dies. It owns the bubble around the boss (tagged "OrbiterShield": player bullets glance off
// it), which turns faster and, with `_scaleShield`, shrinks as the orbiter loses health; the
// spinning body and rings; the link line from the orbiter to the boss; and its death: particles,
// the bubble shrinking away, the immunity cleared, the area's lines fading, the root destroyed.
// Immunity is one flag: the first shield orbiter to die ends it, and so does its removal in any
// other way.
#pragma once

#include "enemies/orbiters/OrbiterBase.h"

namespace rr {

class LineRenderer;

class OrbiterShield : public OrbiterBase {
 public:
  static constexpr float LINE_FADE_SECONDS = 0.4f;   // the root's wait when no line fade runs
  static constexpr float SHIELD_RADIUS_SHARE = 0.8f;  // bubble radius as a share of the outline's nearest point

  Ref<GameObject> sprite, spriteDecor1, spriteDecor2;  // body and two rings
  Ref<GameObject> shield;                              // the bubble around the boss
  float _juiceRotationSpeed = 1000;                    // degrees per second
  float rotationSpeed = 300;                           // degrees per second
  Ref<LineRenderer> linkLine;                          // orbiter to boss
  Ref<OrbiterArea> orbiterArena;
  bool _scaleShield = true;                            // assets/enemies/orbiters.json
  int vfxSpawnAmount = 3;
  float shieldRadius = 3;                              // world units, from the boss's outline

  void OnCreate() override;
  void OnDestroy() override;
  static void RegisterMove();

 protected:
  Routine Ability() override;
  Routine DestroyOrbiter() override;
  void SetUpKind() override;
  void UpdateKind() override;

 private:
  void ClearBossImmunity();
  /// The bubble's scale for the health left: from 0.6 at none to 1 at full, times the radius.
  float ShieldScale() const;
};

}  // namespace rr
