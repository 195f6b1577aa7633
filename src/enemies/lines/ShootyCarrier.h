// ShootyCarrier: what a fan of shooty lines asks of the object carrying it (the shooty
// orbiter), found on an ancestor; the fan works the same without one.
#pragma once

namespace rr {

class ShootyCarrier {
 public:
  virtual ~ShootyCarrier() = default;
  /// Every shooter of the carried fan has moved out: the carrier's charge-up can end.
  virtual void ShootingJuiceStop() = 0;
};

}  // namespace rr
