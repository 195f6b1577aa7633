// PlayerDashLaser: the dash-coloured copy of the beam (a second line on the beam object). It
// copies the beam's points and width once the beam has taken its shape for the frame (the
// beam calls Follow at the end of its late update); while the ship dashes it fades in and the
// beam fades out by as much, and back when the dash ends. Without a Dash movement it switches
// its object off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class LineRenderer;
class PlayerMovement;

class PlayerDashLaser : public Component {
 public:
  Ref<LineRenderer> mainLaser;  // the beam's line
  Ref<LineRenderer> _dashLaser; // its own line
  Ref<PlayerMovement> _playerMovement;
  float _maxAlpha = 1;

  void OnStart() override;
  /// Takes the beam's shape and shares its opacity with it.
  void Follow();

 private:
  float _alpha = 0;  // the overlay's share of the beam's opacity
};

}  // namespace rr
