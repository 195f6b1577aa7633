#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/draw/Graphics.h"
#include "platform/ui/Graphic.h"
#include "platform/text/Text.h"

namespace rr {

namespace {
// The interface draws after any other screen pass of lower order (none yet).
constexpr int kInterfacePassOrder = 100;

bool SameMap(const Affine2& a, const Affine2& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

bool EventSystem::Target::operator==(const Target& o) const {
  return graphic == o.graphic && rect == o.rect && SameMap(fromScreen, o.fromScreen);
}

void EventSystem::AddCanvas(Canvas* canvas) {
  if (!_world) {
    _world = &canvas->world();
    _world->input().pointerOverInterface = [this](Vector2 p) { return IsPointerOver(p); };
    _world->Service<Graphics>().AddScreenPass(kInterfacePassOrder, [this](DrawContext& ctx) { Draw(ctx); });
  }
  std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
  _canvases.push_back(canvas);
}

std::vector<Canvas*> EventSystem::drawingOrder() const {
  struct Entry {
    Canvas* canvas;
    int order;
    size_t index;
  };
  std::vector<Entry> list;
  for (size_t i = 0; i < _canvases.size(); ++i)
    if (Canvas* c = _canvases[i].get(); c && !c->destroyPending() && c->isActiveAndEnabled() && c->drawsItself())
      list.push_back({c, c->sortingOrder, i});
  // Canvases A, B, C created in that order with sorting orders 0, 100, 0 come out as A, C, B.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<Canvas*> out;
  for (const auto& e : list) out.push_back(e.canvas);
  return out;
}

void EventSystem::Collect(bool layout) {
  _drawn.clear();
  _layoutCanvases.clear();
  for (Canvas* c : drawingOrder())
    if (c->Walk([&](const CanvasElement& e) { _drawn.push_back({c, e}); }, layout)) _layoutCanvases.push_back(c);
  // The pointer is tested front to back: the last drawn element first.
  _scratch.clear();
  for (auto it = _drawn.rbegin(); it != _drawn.rend(); ++it) {
    const CanvasElement& e = it->element;
    if (e.blocksRaycasts && e.graphic->raycastTarget) _scratch.push_back({e.graphic, e.toScreen.inverse(), e.rect});
  }
  if (_scratch != _targets) {
    std::swap(_scratch, _targets);
    ++_targetsVersion;
  }
  _targetsChanges = _world->kindChanges();
  _targetsStale = false;
  if (layout) _drawnFrame = _world->time().frameCount;
}

void EventSystem::RefreshTargets() {
  if (_world && (_targetsStale || _targetsChanges != _world->kindChanges())) Collect(false);
}

int EventSystem::HitIndex(Vector2 screen) {
  RefreshTargets();
  for (size_t i = 0; i < _targets.size(); ++i) {
    const Target& t = _targets[i];
    if (t.graphic->HitTest(t.rect, t.fromScreen(screen))) return static_cast<int>(i);
  }
  return -1;
}

InterfaceHit EventSystem::Raycast(Vector2 screen) {
  int i = HitIndex(screen);
  if (i < 0) return {};
  InterfaceHit hit;
  hit.graphic = _targets[static_cast<size_t>(i)].graphic;
  for (GameObject* g = &hit.graphic->gameObject(); g && !hit.handler; g = g->parent())
    for (PointerHandler* h : g->GetComponents<PointerHandler>())
      if (h->enabled()) {
        hit.handler = h;
        break;
      }
  return hit;
}

bool EventSystem::IsPointerOver(Vector2 screen) {
  RefreshTargets();
  if (_overVersion != _targetsVersion || !(screen == _overPoint)) {
    _over = HitIndex(screen) >= 0;
    _overPoint = screen;
    _overVersion = _targetsVersion;
  }
  return _over;
}

void EventSystem::OnInputPhase() {
  if (!_world) return;
  const InputState& in = _world->input();
  Vector2 p = in.pointerPosition;
  const bool buttons = in.pointer.down || in.pointer.held || in.pointer.up;
  const uint64_t changes = _world->kindChanges();
  // Nothing to tell: a still pointer, no button, nothing switched, and the elements where they
  // were (as far as anyone saw: after an unseen frame they are not gathered to find out).
  if (!buttons && p == _routedPoint && changes == _routedChanges && (_targetsStale || _routedVersion == _targetsVersion))
    return;
  InterfaceHit hit = Raycast(p);
  _routedPoint = p;
  _routedChanges = changes;
  _routedVersion = _targetsVersion;
  PointerHandler* h = hit.handler;
  if (h != _hovered.get()) {
    if (PointerHandler* old = _hovered.get()) old->OnPointerExit();
    _hovered = h;
    if (h) h->OnPointerEnter();
  }
  if (in.pointer.down) {
    _pressed = h;
    _pressedGraphic = hit.graphic;
    if (h) h->OnPointerDown(p);
  } else if (in.pointer.held) {
    if (PointerHandler* ph = _pressed.get()) ph->OnDrag(p);
  }
  if (in.pointer.up) {
    PointerHandler* ph = _pressed.get();
    Graphic* pg = _pressedGraphic.get();
    _pressed = nullptr;
    _pressedGraphic = nullptr;
    if (ph) {
      ph->OnPointerUp(p);
      if (ph == h) ph->OnPointerClick(p);
    }
    if (auto* text = dynamic_cast<Text*>(hit.graphic); text && text == pg) text->ReportLinkClick(p);
  }
}

void EventSystem::OnLayoutPhase() {
  if (!_world) return;
  const Graphics* graphics = _world->Find<Graphics>();
  if ((graphics && graphics->target()) || _targetsChanges != _world->kindChanges()) {
    Collect(true);
    return;
  }
  // A frame nobody sees (a headless run): only the canvases with layout groups are laid out,
  // and the targets are gathered again by the next hit test, if one comes.
  for (const Ref<Canvas>& c : _layoutCanvases)
    if (const Canvas* canvas = c.get()) canvas->Walk([](const CanvasElement&) {}, true);
  _targetsStale = true;
}

void EventSystem::Draw(DrawContext& ctx) {
  // Laid out in this frame's layout phase; a canvas that came in after it is laid out now.
  if (_drawnFrame != _world->time().frameCount || _targetsChanges != _world->kindChanges()) Collect(true);
  for (const Drawn& d : _drawn) d.element.graphic->Populate(ctx, d.element.toScreen, d.element.rect, d.element.alpha * d.canvas->opacity);
}

}  // namespace rr
