/*
 * Serves drawing and pointer input from one canvas order. The screen pass draws the result of
 * drawingOrder from first to last and Raycast searches it backwards, so what is drawn on top is
 * hit first. The first AddCanvas hooks the service into the world's input and graphics; until then
 * OnInputPhase does nothing. After that, OnInputPhase compares one raycast per frame with the
 * remembered handlers to decide which pointer calls to make.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/draw/Graphics.h"
#include "platform/ui/Graphic.h"
#include "platform/text/Text.h"

namespace rr {

namespace {
// The interface draws after any other screen pass of lower order (none yet).
constexpr int kInterfacePassOrder = 100;
}  // namespace

void EventSystem::AddCanvas(Canvas* canvas) {
  // Runs for the first canvas only; a second screen pass would draw every canvas twice.
  if (!_world) {
    _world = &canvas->world();
    _world->input().pointerOverInterface = [this](Vector2 p) { return IsPointerOver(p); };
    _world->Service<Graphics>().AddScreenPass(kInterfacePassOrder, [this](DrawContext& ctx) {
      for (Canvas* c : drawingOrder()) c->Draw(ctx);
    });
  }
  // Dead references are dropped only here, so the list may hold some in between, and drawingOrder
  // skips them.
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

InterfaceHit EventSystem::Raycast(Vector2 screen) const {
  std::vector<CanvasElement> elements;
  auto canvases = drawingOrder();
  for (auto ci = canvases.rbegin(); ci != canvases.rend(); ++ci) {
    Canvas* c = *ci;
    elements.clear();
    // Walk visits from back to front, so the elements are collected first and then searched in
    // reverse.
    c->Walk([&](const CanvasElement& e) { elements.push_back(e); });
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
      Vector2 local = it->toScreen.inverse()(screen);
      if (!it->graphic->HitTest(it->rect, local)) continue;
      InterfaceHit hit;
      hit.graphic = it->graphic;
      for (GameObject* g = &it->graphic->gameObject(); g && !hit.handler; g = g->parent())
        for (PointerHandler* h : g->GetComponents<PointerHandler>())
          if (h->enabled()) {
            hit.handler = h;
            break;
          }
      // A graphic with no handler above it still ends the search, so a plain panel keeps clicks
      // from the buttons behind it.
      return hit;
    }
  }
  return {};
}

void EventSystem::OnInputPhase() {
  if (!_world) return;
  const InputState& in = _world->input();
  Vector2 p = in.pointerPosition;
  InterfaceHit hit = Raycast(p);
  PointerHandler* h = hit.handler;
  if (h != _hovered.get()) {
    // A hovered handler that has since been destroyed reads as null here and gets no exit call.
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
  // Tested apart from down, so a press and release within one frame still gives down, up and
  // click.
  if (in.pointer.up) {
    PointerHandler* ph = _pressed.get();
    Graphic* pg = _pressedGraphic.get();
    // Cleared before the calls below, so pressed() is already null inside OnPointerUp and
    // OnPointerClick.
    _pressed = nullptr;
    _pressedGraphic = nullptr;
    if (ph) {
      ph->OnPointerUp(p);
      if (ph == h) ph->OnPointerClick(p);
    }
    if (auto* text = dynamic_cast<Text*>(hit.graphic); text && text == pg) text->ReportLinkClick(p);
  }
}

}  // namespace rr
