#include "presentation/MoveSequence.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rr {

void MoveSequence::OnStart() {
  if (GameObject* bg = bgTransform.get()) {
    Sequence slide = Tweens::NewSequence();
    slide.Append(Tweens::MoveTo(bg, BG_LEG_1, BG_LEG_1_TIME).SetEase(Ease::Linear));
    slide.Append(Tweens::MoveTo(bg, BG_LEG_2, BG_LEG_2_TIME).SetEase(Ease::Linear));
    slide.Append(Tweens::MoveTo(bg, BG_LEG_3, BG_LEG_3_TIME).SetEase(Ease::Linear));
    Own(slide);
  }
  auto at = [](Vector2 p) { return Vector3{p.x, p.y, 0}; };
  Sequence flight = Tweens::NewSequence();
  flight.Append(Tweens::MoveTo(&gameObject(), at(midPosition1), flightStartT).SetEase(flightStartEase));
  flight.Append(Tweens::MoveTo(&gameObject(), at(midPosition2), flightMidT).SetEase(flightMidEase));
  flight.Append(Tweens::MoveTo(&gameObject(), at(endPosition), flightEndT).SetEase(flightEndEase));
  Own(flight);
}

}  // namespace rr
