// GhostCloneJuice: the tether of the Ghost ability's ghost, a two-point line from the ghost to a
// far end that chases the ship. The chase starts slow and speeds up (lerpSpeed eases toward
// lerpMaxSpeed), and the far end never moves more than the whole gap in a frame. The Ghost
// ability sets `player` when it makes the ghost; the line is drawn by the LineRenderer beside it.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class LineRenderer;

class GhostCloneJuice : public Component {
 public:
  // Authored.
  float lerpSpeed = 0;        // per frame share of the gap the far end closes (starts here)
  float lerpLerpSpeed = 4;    // per second: how fast lerpSpeed climbs
  float lerpMaxSpeed = 30;    // lerpSpeed's goal (the share is clamped to 1)

  Ref<GameObject> player;     // the ship
  Vector3 targetPos;          // the far end, world units

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Ref<LineRenderer> _line;
};

}  // namespace rr
