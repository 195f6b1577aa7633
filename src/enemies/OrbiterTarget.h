// OrbiterTarget: what the player's shots ask of an orbiter (OrbiterBase implements it on the
// object tagged "Orbiter"): its own health.
#pragma once

namespace rr {

class OrbiterTarget {
 public:
  virtual ~OrbiterTarget() = default;
  virtual void TakeDamage(int damage) = 0;
};

}  // namespace rr
