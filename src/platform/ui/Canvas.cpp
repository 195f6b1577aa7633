/*
 * Works out the canvas scale and screen map, then walks the object tree to hand each enabled
 * Graphic its rectangle, map and group state. Walk gathers the groups above the canvas, and
 * WalkNode recurses downward with its own copy of WalkState, so siblings do not affect one
 * another. Layout runs inside the walk, so whoever calls Walk, for drawing or for pointer hits,
 * gets freshly placed elements.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/draw/Graphics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/core/World.h"

namespace rr {

namespace {
struct WalkState {
  float alpha = 1;
  bool blocks = true;
};

// Groups on one object apply in component order. One with ignoreParentGroups replaces what was
// gathered so far: 0.5 from above and 0.8 here gives 0.8, where a normal group would give 0.4.
void ApplyGroups(const GameObject& g, WalkState& s) {
  for (CanvasGroup* cg : g.GetComponents<CanvasGroup>()) {
    if (!cg->enabled()) continue;
    if (cg->ignoreParentGroups) {
      s.alpha = cg->alpha;
      s.blocks = cg->blocksRaycasts;
    } else {
      s.alpha *= cg->alpha;
      s.blocks = s.blocks && cg->blocksRaycasts;
    }
  }
}

void WalkNode(const GameObject& g, const Affine2& toScreen, const Rect& rect, WalkState s, bool top,
              const std::function<void(const CanvasElement&)>& visit) {
  if (!top) {
    // A nested canvas that draws itself is walked by itself.
    if (const Canvas* c = g.GetComponent<Canvas>(); c && c->enabled() && c->drawsItself()) return;
  }
  ApplyGroups(g, s);
  // Layout has to come before the loop over the children, because ChildMap reads the
  // RectTransforms that it places.
  for (LayoutGroup* lg : g.GetComponents<LayoutGroup>())
    if (lg->enabled()) lg->ApplyLayout(rect);
  for (Graphic* gr : g.GetComponents<Graphic>())
    if (gr->enabled()) visit({gr, toScreen, rect, s.alpha, s.blocks});
  for (GameObject* child : g.children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    // Without a RectTransform there is no rectangle to pass down, so the whole subtree is left
    // out.
    if (!rt) continue;
    Rect childRect;
    Affine2 m = toScreen * RectTransform::ChildMap(rect, *rt, &childRect);
    WalkNode(*child, m, childRect, s, false, visit);
  }
}
}  // namespace

Vector2 InterfaceScreenSize(const World& world) {
  if (Graphics* g = world.Find<Graphics>()) return g->screenSize();
  return Graphics::kDefaultScreenSize;
}

Vector2 InterfaceScreenSize() {
  return World::HasCurrent() ? InterfaceScreenSize(World::Current()) : Graphics::kDefaultScreenSize;
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  Vector2 screen = InterfaceScreenSize(world());
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  // For a 1280x720 reference, a 2560x720 screen gives logs 1 and 0; at match 0.5 the blend is 0.5
  // and the scale 2^0.5, about 1.41. In log space a doubled width and a halved height cancel out
  // to a scale of 1. The guards above keep both logs finite.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::canvasSize() const { return InterfaceScreenSize(world()) / scaleFactor(); }

Affine2 Canvas::canvasToScreen() const {
  Vector2 screen = InterfaceScreenSize(world());
  float s = scaleFactor();
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  // The negative s flips y, since canvas space has y up and pixels grow downward. With a centred
  // pivot on a 1280x720 screen the origin lands at (640, 360).
  return {s, 0, 0, -s, pivot.x * screen.x, screen.y * (1.0f - pivot.y)};
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

const Canvas* Canvas::drawingCanvas() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (const Canvas* c = g->GetComponent<Canvas>(); c && c->enabled() && c->drawsItself()) return c;
  // Reached when no enabled canvas on the way up draws itself, for example when this one is
  // disabled and has none above it.
  return this;
}

void Canvas::Walk(const std::function<void(const CanvasElement&)>& visit) const {
  if (!isActiveAndEnabled() || !drawsItself()) return;
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  WalkState s;
  // A lifted nested canvas still fades with the groups above it.
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    WalkState above;
    ApplyGroups(*p, above);
    s.alpha *= above.alpha;
    s.blocks = s.blocks && above.blocks;
  }
  WalkNode(gameObject(), rt->localToScreen(), rt->rect(), s, true, visit);
}

void Canvas::Draw(DrawContext& ctx) {
  float op = opacity;
  Walk([&](const CanvasElement& e) { e.graphic->Populate(ctx, e.toScreen, e.rect, e.alpha * op); });
}

void Canvas::OnCreate() {
  // Walk gives up without a RectTransform, so one is ensured before the canvas is registered.
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  world().Service<EventSystem>().AddCanvas(this);
}

}  // namespace rr
