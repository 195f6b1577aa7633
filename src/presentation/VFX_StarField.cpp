#include "presentation/VFX_StarField.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "player/MovementTypes.h"
#include "presentation/EffectRandom.h"
#include "presentation/MotionComfort.h"

namespace rr {

namespace {
constexpr float kLineWidth = 1.5f;        // reference pixels
constexpr float kLengthPerSpeed = 4;      // reference pixels of line per unit of simulation speed
constexpr float kStreakStretch = 3;       // a streak is this much longer and faster
constexpr float kDepthMin = 0.3f;
constexpr float kMargin = 120;            // reference pixels beyond the edge where lines wrap
}  // namespace

void VFX_StarField::OnStart() {
  if (layer != Layer::LayerOne && layer != Layer::LayerTwo) throw std::out_of_range("layer");
  SetSortingLayer("Background");
  _color = defaultColor;
  if (layer == Layer::LayerOne && EffectRandom::IsDrawn(world()))
    for (int i = 0; i < LAYER_ONE_LINES; ++i) Emit(true);
}

Vector2 VFX_StarField::Heading() const {
  const float a = angle * Mathf::kDeg2Rad;
  return {std::cos(a), -std::sin(a)};  // screen y grows downward
}

void VFX_StarField::Emit(bool anywhere) {
  Line l;
  l.depth = EffectRandom::Range(kDepthMin, 1.0f);
  if (anywhere) {
    l.at = {EffectRandom::Range(0.0f, _width), EffectRandom::Range(0.0f, REFERENCE_HEIGHT)};
  } else {
    // A new streak starts on the edge the lines come from.
    const Vector2 h = Heading();
    const Vector2 centre{_width / 2, REFERENCE_HEIGHT / 2};
    const float reach = (_width + REFERENCE_HEIGHT) / 2;
    const Vector2 side{-h.y, h.x};
    l.at = centre - h * reach + side * EffectRandom::Range(-reach, reach);
  }
  _lines.push_back(l);
}

void VFX_StarField::OnUpdate() {
  const World& w = world();
  const bool calm = MotionComfort::Reduced(w);
  const float ns = _ship.NormalizedSpeed(w);
  const float dt = Time::deltaTime();
  switch (layer) {
    case Layer::LayerOne:
      _simulationSpeed = calm ? minSpeed : Mathf::LerpUnclamped(minSpeed, maxSpeed, speedCurve.Evaluate(ns));
      break;
    case Layer::LayerTwo:
      _simulationSpeed = maxSpeed;
      if (ns >= LAYER_TWO_FROM && !calm) _emitDebt += LAYER_TWO_RATE * dt;
      else _emitDebt = 0;
      break;
    default:
      throw std::out_of_range("layer");
  }
  const bool dashing = _ship.Dashing(w);
  _color = dashing ? dashingColor : defaultColor;
  if (dashing && !calm)
    angle += dashRotationSpeed * static_cast<float>(static_cast<int>(_ship.Direction(w))) * dt;
  if (!EffectRandom::IsDrawn(w)) {
    _emitDebt = 0;
    return;
  }
  for (; _emitDebt >= 1; _emitDebt -= 1, ++_emitted) Emit(false);

  const Vector2 step = Heading() * (_simulationSpeed * PIXELS_PER_SPEED * dt);
  const float stretch = layer == Layer::LayerTwo ? kStreakStretch : 1.0f;
  for (size_t i = 0; i < _lines.size();) {
    Line& l = _lines[i];
    l.at = l.at + step * (l.depth * stretch);
    l.age += dt;
    if (layer == Layer::LayerTwo) {
      if (l.age >= LAYER_TWO_LIFE) {
        l = _lines.back();
        _lines.pop_back();
        continue;
      }
    } else {
      // The standing field wraps around the screen.
      if (l.at.x < -kMargin) l.at.x += _width + 2 * kMargin;
      if (l.at.x > _width + kMargin) l.at.x -= _width + 2 * kMargin;
      if (l.at.y < -kMargin) l.at.y += REFERENCE_HEIGHT + 2 * kMargin;
      if (l.at.y > REFERENCE_HEIGHT + kMargin) l.at.y -= REFERENCE_HEIGHT + 2 * kMargin;
    }
    ++i;
  }
}

Bounds2 VFX_StarField::bounds() const {
  // Drawn in screen space: always in view while there is a camera.
  if (const Camera* cam = Camera::main()) return cam->viewBounds();
  return {};
}

void VFX_StarField::Draw(DrawContext& ctx) {
  if (_lines.empty()) return;
  const Bounds2& screen = ctx.screen();
  const float scale = (screen.max.y - screen.min.y) / REFERENCE_HEIGHT;
  if (scale <= 0) return;
  _width = (screen.max.x - screen.min.x) / scale;
  const Vector2 h = Heading();
  const Vector2 across = Vector2{-h.y, h.x} * (kLineWidth * scale / 2);
  const float stretch = layer == Layer::LayerTwo ? kStreakStretch : 1.0f;
  const Rgba8 colour = Resolve(ctx, _color);
  for (const Line& l : _lines) {
    const Vector2 head = screen.min + l.at * scale;
    const Vector2 tail = head - h * (_simulationSpeed * kLengthPerSpeed * l.depth * stretch * scale);
    // Streaks fade in and out over their life.
    float fade = 1;
    if (layer == Layer::LayerTwo) fade = std::sin(Mathf::kPi * Mathf::Clamp01(l.age / LAYER_TWO_LIFE));
    Rgba8 c = colour;
    c.a = static_cast<uint8_t>(static_cast<float>(c.a) * fade * (0.5f + 0.5f * l.depth));
    DrawVertex q[4];
    q[0].position = head + across;
    q[1].position = head - across;
    q[2].position = tail - across;
    q[3].position = tail + across;
    for (DrawVertex& v : q) DrawContext::Paint(v, c);
    ctx.Quad(q);
  }
}

}  // namespace rr
