// FightTrial: one fight of a registered fight scene played in this process from its first
// frame, headless and without drawing, with the button pressed as a PressPlan says, at the
// fixed frame time plans are made for. It records what a solver needs of the run: how it
// ended, when, the frame of every counted hit on the ship, and how long the quickest of those
// hits' attacks had been out (was there to be seen) before it landed.
#pragma once

#include <array>
#include <string>

#include "app/PressPlan.h"

namespace rr::app {

struct TrialResult {
  enum class Outcome : int { Won, Lost, Undecided, Failed };
  static constexpr int MAX_HITS = 16;  // hits remembered; later ones are only counted

  Outcome outcome = Outcome::Failed;
  long frames = 0;       // frames played (the deciding frame included)
  float seconds = 0;     // won: the level time; lost: the fight time at the loss
  int hitCount = 0;      // counted hits on the ship
  std::array<long, MAX_HITS> hitFrames{};  // frames of the first MAX_HITS hits
  float quickestHit = -1;  // seconds: the least time an attack had been out when it landed a hit (-1: none)

  bool won() const { return outcome == Outcome::Won; }
  /// The frame of the first hit at or after `frame`, or `frames` + 1 when none came by the
  /// end of the run (a hit the run did not live to see counts as past its end).
  long FirstHitFrom(long frame) const;
};

struct TrialRequest {
  PressPlan plan;
  long frameCap = 36000;  // the run stops undecided after this many frames
};

/// Plays `request` in the fight scene `scene` (registered beforehand). Not thread-safe: the
/// engine has process-wide state, so parallel trials run in processes of their own (TrialPool).
TrialResult PlayTrial(const std::string& scene, const TrialRequest& request);

}  // namespace rr::app
