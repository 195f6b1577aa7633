// OrbiterArea: the wedge from the boss's centre toward its orbiter inside which the player's
// attack aims at the orbiter. It owns the polygon trigger (10 degrees wider on each side than
// the drawn bounds), the four boundary lines (its children 0 to 3: left, right, left dash,
// right dash), the decoration rungs between them, and the hand-over of the orbiter to the
// player's attack (AddOrbiter on entering, RemoveOrbiter on leaving) with the reticle's looks.
// The solid lines fade in over LINE_SHOW_TIME once the area is built, each solid rung over
// RUNG_SHOW_TIME; after that, while the ship dashes the dashed lines show instead of the solid
// ones (a blend at DASH_BLEND_RATE).
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace rr {

class LineRenderer;
class OrbiterBase;
class OrbitTargeter;
class PlayerMovement;
class PolygonCollider2D;

class OrbiterArea : public Component {
 public:
  static constexpr float BOUND_Y = 0.3f;        // local y where the bounds start
  static constexpr float COLLIDER_WIDENING = 10; // degrees on each side
  static constexpr float RUNG_PULL = 0.45f;     // world units each rung end is pulled inward
  static constexpr float LINE_FADE_TIME = 0.4f; // seconds of the lines' fade at the death
  static constexpr float LINE_SHOW_TIME = 0.6f; // seconds of the solid lines' fade-in
  static constexpr float RUNG_SHOW_TIME = 2.0f; // seconds of a solid rung's fade-in to _decorAlpha
  static constexpr float DASH_BLEND_RATE = 10;  // share of the gap per second of the dash look's blend

  Ref<OrbiterBase> _attachedOrbiter;
  Ref<PolygonCollider2D> _collider;
  Ref<LineRenderer> _leftLine, _rightLine, _leftLineDash, _rightLineDash;
  float _decorAlpha = 0.15f;
  Ref<OrbitTargeter> targeter;
  float _decorLineOffset = 0.05f;
  float lineAnimTime = 0.06f;   // seconds
  float areaSize = 60;          // degrees
  float areaLength = 14;        // world units (assets/enemies/orbiters.json)
  float _decorLineEvery = 2;    // world units between rungs
  bool _destroying = false;
  std::vector<Ref<LineRenderer>> _decorLines, _decorDashLines;
  Ref<PlayerMovement> _playerMovement;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnContactStart(Collider2D& other) override;
  void OnContactEnd(Collider2D& other) override;

  /// Builds the bounds, the collider (switched on) and starts the rungs; `size` in degrees.
  void BuildArea(float size);
  /// Marks the area as being destroyed; the paused fade of every line, or an inactive sequence
  /// when the area has no rung "Decor 1".
  Sequence DestroyAllLines();
  /// The collider's corners (local), as built.
  std::vector<Vector2> ColliderPoints() const;

 private:
  Routine Rungs();
  bool ShipDashing() const;
  /// Fades `line` in to `alpha` over `seconds`; the dash look leaves it alone until then.
  void FadeIn(LineRenderer* line, float alpha, float seconds);
  /// The dash look's blend of `line` toward `alpha`, unless its fade-in still runs.
  void Blend(LineRenderer* line, float alpha, float t) const;
  static LineRenderer* LineOf(GameObject* o);
  std::vector<std::pair<Ref<LineRenderer>, Tween>> _fadesIn;  // lines still fading in
};

}  // namespace rr
