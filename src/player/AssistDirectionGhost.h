// AssistDirectionGhost: one set of direction arrows (AssistDirection spawns it at the arena's
// centre). Each arrow is an object at the centre whose child, the arrow's sprite, rides just
// outside the ship's orbit; FireArrow turns the arrows toward the ship and sweeps them around the
// centre the way the ship now runs, fading as they go. Shorter sweeps show fewer arrows. The set
// destroys itself once its last arrow has faded.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace rr {

class GameObject;
class PlayerMovement;

class AssistDirectionGhost : public Component {
 public:
  static constexpr const char* TEMPLATE = "AssistDirectionArrows";
  static constexpr float ARROW_DELAY = 0.25f;     // seconds between the arrows of a sweep
  static constexpr float SWEEP_DEGREES = 100;     // degrees of a sweep of length 1
  static constexpr float ALL_ARROWS_LENGTH = 0.8f;  // a sweep shorter shows the first two only
  static constexpr float ONE_ARROW_LENGTH = 0.35f;  // a sweep shorter shows the first only

  // Authored.
  std::vector<Ref<GameObject>> arrows;  // each with its sprite as its first child
  Easing easeType = Ease::InQuad;       // the fade
  AnimationCurve speedCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});  // the sweep
  float offsetFromPlayer = 0.5f;        // world units outside the ship's orbit

  /// Fires the sweep: `length` scales its angle and time; with `onlyOne` only the first arrow.
  void FireArrow(const PlayerMovement& player, float length, bool onlyOne);
  /// How many arrows a sweep of `length` shows (before onlyOne).
  int ArrowsShown(float length) const;

  void OnStart() override;

  static void RegisterTemplate();

 private:
  void PlaceArrows(float radius);
  bool _placed = false;
};

}  // namespace rr
