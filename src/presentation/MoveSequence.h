// MoveSequence: a scripted flight played when its scene starts. Two sequences run together: the
// background object `bgTransform` slides down in three linear legs (to (-25, -30) over 3 s, to
// (-25, -40) over 4 s, to (-25, -56) over 2 s) while the object carrying the component flies
// through midPosition1 and midPosition2 to endPosition, each leg with its own time and easing.
// The waypoints and easings are set on the object by the scene that carries it.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace rr {

class GameObject;

class MoveSequence : public Component {
 public:
  static constexpr Vector3 BG_LEG_1{-25, -30, 0}, BG_LEG_2{-25, -40, 0}, BG_LEG_3{-25, -56, 0};
  static constexpr float BG_LEG_1_TIME = 3, BG_LEG_2_TIME = 4, BG_LEG_3_TIME = 2;  // seconds

  // Authored.
  Ref<GameObject> bgTransform;
  Vector2 midPosition1, midPosition2, endPosition;  // world units
  float flightStartT = 1, flightMidT = 1, flightEndT = 1;  // seconds
  Easing flightStartEase = Ease::OutQuad, flightMidEase = Ease::Linear, flightEndEase = Ease::InQuad;

  void OnStart() override;
};

}  // namespace rr
