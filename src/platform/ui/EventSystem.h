// EventSystem: the interface's service: it keeps the canvases, draws them after the world
// (one screen pass of the Graphics service, back to front: lowest sortingOrder first, ties in
// creation order), routes the pointer to their elements and answers whether the pointer is
// over the interface.
//
// Once per frame, right after the input phase (before any OnUpdate), it finds the element
// under the pointer: canvases from the front (the reverse of the drawing order), elements from the last drawn, the first Graphic with `raycastTarget` whose
// rectangle holds the point and that no canvas group lets through. The nearest PointerHandler
// on that element or above it gets enter/exit, down, drag (every frame while held), up, and
// click (up over the same handler that got the down). A click over a Text also reports the
// link under the pointer (Text::onLinkClick).
//
// "Pointer over interface" (Input::IsPointerOverInterface) is true when any such element is
// under the pointer, whether or not it reacts to it: a press on a panel is not a press on the
// game behind it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace rr {

class Canvas;
class Graphic;

/// A component that reacts to the pointer (buttons, sliders, tabs). Positions are screen pixels.
class PointerHandler : public Component {
 public:
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown(Vector2 /*screen*/) {}
  /// Every frame while the button is held after a down on this handler.
  virtual void OnDrag(Vector2 /*screen*/) {}
  virtual void OnPointerUp(Vector2 /*screen*/) {}
  virtual void OnPointerClick(Vector2 /*screen*/) {}
};

/// What lies under a screen point.
struct InterfaceHit {
  Graphic* graphic = nullptr;
  PointerHandler* handler = nullptr;
};

class EventSystem : public WorldService {
 public:
  /// Called by every canvas when it is created.
  void AddCanvas(Canvas* canvas);

  /// The frontmost element under a screen point (nothing when no element is there).
  InterfaceHit Raycast(Vector2 screen) const;
  /// Whether an element that takes the pointer is under a screen point.
  bool IsPointerOver(Vector2 screen) const { return Raycast(screen).graphic != nullptr; }

  /// The handler the pointer is over, and the one that got the last down (nullptr: none).
  PointerHandler* hovered() const { return _hovered.get(); }
  PointerHandler* pressed() const { return _pressed.get(); }

  /// The canvases that draw themselves, in drawing order (back to front).
  std::vector<Canvas*> drawingOrder() const;

  void OnInputPhase() override;

 private:

  World* _world = nullptr;
  std::vector<Ref<Canvas>> _canvases;
  Ref<PointerHandler> _hovered;
  Ref<PointerHandler> _pressed;
  Ref<Graphic> _pressedGraphic;
};

}  // namespace rr
