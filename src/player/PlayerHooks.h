// What the movement core asks of the ship's other components, which arrive with their own
// screens: the feedback child (PlayerJuice: the squash on a turn) and the health (PlayerHP).
// They implement these on their components; the movement finds them by type on the ship.
#pragma once

namespace rr {

/// The ship's feedback (PlayerJuice).
class TurnFeedback {
 public:
  virtual ~TurnFeedback() = default;
  /// The squash of a turn.
  virtual void TurnInput() = 0;
};

/// The ship's health (PlayerHP); the movement only keeps it for the abilities.
class PlayerHealthMarker {
 public:
  virtual ~PlayerHealthMarker() = default;
};

}  // namespace rr
