// VFX_StarField: one layer of the fight's speed lines, drawn straight in screen pixels behind
// everything. Layer one is a fixed field of thin lines always streaming across the screen, at a
// simulation speed that follows the ship's normalized speed through `speedCurve` (minSpeed at
// base speed, maxSpeed at full speed-up). Layer two adds long fast streaks, emitted at
// LAYER_TWO_RATE a second while the ship is at 0.85 of its speed-up or more. While a Dash is
// dashing the lines take the dashing colour and the whole field turns by dashRotationSpeed
// degrees a second the way the ship runs. With reduced motion (MotionComfort) the field keeps
// its base pace whatever the ship's speed, layer two emits no streaks and the field does not
// turn. Lines move and are spawned only in a World whose frames are shown; their random numbers
// come from EffectRandom.
#pragma once

#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Renderer.h"
#include "platform/tween/AnimationCurve.h"
#include "presentation/GameGreys.h"
#include "presentation/ShipPace.h"

namespace rr {

class VFX_StarField : public Renderer {
 public:
  enum class Layer { LayerOne = 0, LayerTwo = 1 };

  static constexpr float LAYER_TWO_RATE = 16;        // streaks per second
  static constexpr float LAYER_TWO_FROM = 0.85f;     // normalizedSpeed from which streaks come
  static constexpr int LAYER_ONE_LINES = 48;         // lines of the standing field
  static constexpr float LAYER_TWO_LIFE = 0.7f;      // seconds a streak lives
  static constexpr float PIXELS_PER_SPEED = 40;      // pixels per second per unit of simulation speed
  static constexpr float REFERENCE_HEIGHT = 720;     // pixels: lengths and speeds scale with the screen

  // Authored.
  Layer layer = Layer::LayerOne;
  Color defaultColor = KeyColor(GameGreys::Outline, 0.35f);
  Color dashingColor = KeyColor(GameGreys::Extra, 0.45f);
  AnimationCurve speedCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
  float minSpeed = 5;             // simulation speed at base speed
  float maxSpeed = 10;            // simulation speed at full speed-up
  float dashRotationSpeed = 90;   // degrees per second while dashing
  float angle = -70;              // degrees: where the lines stream to

  /// The speed the lines run at now (layer one follows the ship; layer two runs at maxSpeed).
  float simulationSpeed() const { return _simulationSpeed; }
  /// Streaks emitted so far (layer two).
  int emitted() const { return _emitted; }
  /// Lines alive now.
  size_t lineCount() const { return _lines.size(); }
  /// The colour new lines take now.
  Color currentColor() const { return _color; }

  void OnStart() override;
  void OnUpdate() override;
  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;

 private:
  struct Line {
    Vector2 at;       // reference pixels, origin top-left, on a REFERENCE_HEIGHT-high screen
    float depth = 1;  // 0.3..1: nearer lines are longer and faster
    float age = 0;    // seconds (streaks)
  };
  void Emit(bool anywhere);
  Vector2 Heading() const;

  ShipPace _ship;
  std::vector<Line> _lines;
  std::vector<DrawVertex> _scratch;
  float _simulationSpeed = 0;
  float _emitDebt = 0;  // streaks owed (layer two)
  int _emitted = 0;
  Color _color;
  float _width = REFERENCE_HEIGHT * 16 / 9;  // reference pixels, set from the screen when drawn
};

}  // namespace rr
