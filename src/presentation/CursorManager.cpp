#include "presentation/CursorManager.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/Palette.h"
#include "presentation/GameGreys.h"

namespace rr {

void CursorManager::OnStart() {
  Graphics& g = world().Service<Graphics>();
  _pass = g.AddScreenPass(PASS_ORDER, [this](DrawContext& ctx) {
    if (showing()) Draw(ctx);
  });
  Screen::SetSystemCursorVisible(false);
  _lastPointer = Input::pointerPosition();
}

void CursorManager::OnDestroy() {
  if (_pass)
    if (auto* g = Find<Graphics>()) g->RemoveScreenPass(_pass);
  Screen::SetSystemCursorVisible(true);
}

void CursorManager::OnUpdate() {
  const Vector2 at = Input::pointerPosition();
  if (at != _lastPointer || Input::GetPointerDown()) _pointerSeen = true;
  _lastPointer = at;
  _held = Input::GetPointer();
  if (Input::GetKeyDown(Input::ButtonKey())) {
    visible = false;
    hiddenPosition = at;
  } else if (!visible && (at - hiddenPosition).magnitude() > hiddenRevealDistance) {
    visible = true;
  }
}

void CursorManager::Draw(DrawContext& ctx) const {
  // An arrow with its tip at the pointer: a dark rim under a light body, both key greys.
  const float s = size * (_held ? HELD_SCALE : 1.0f);
  const Vector2 tip = _lastPointer;
  auto arrow = [&](float grow, Color c) {
    const Vector2 pts[4] = {tip + Vector2{-grow * 0.7f, -grow * 1.2f}, tip + Vector2{-grow * 0.7f, s + grow * 1.5f},
                            tip + Vector2{s * 0.32f, s * 0.72f + grow * 0.3f},
                            tip + Vector2{s * 0.72f + grow * 1.6f, s * 0.72f + grow * 0.5f}};
    DrawVertex v[4];
    const Rgba8 rgba = ctx.Resolve(c, 1.0f);
    for (int i = 0; i < 4; ++i) {
      v[i].position = pts[i];
      DrawContext::Paint(v[i], rgba);
    }
    // tip, bottom-left, notch, right wing: two triangles around the notch
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.Triangles(v, 4, idx, 6);
  };
  arrow(1.5f, KeyColor(GameGreys::Background));
  arrow(0, KeyColor(GameGreys::UI));
}

}  // namespace rr
