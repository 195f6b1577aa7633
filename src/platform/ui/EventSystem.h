// EventSystem: the interface's service: it keeps the canvases, lays them out once a frame,
// draws them after the world (one screen pass of the Graphics service, back to front: lowest
// sortingOrder first, ties in creation order), routes the pointer to their elements and answers
// whether the pointer is over the interface.
//
// Once a frame, in the layout phase (after the late calls, before drawing), it walks every
// canvas: layout groups place their children, and the elements met become the frame's drawing
// list and its list of raycast targets (the Graphics with `raycastTarget` that no canvas group
// lets through, from the last drawn to the first, each with its map from the screen). Drawing
// uses the first; every hit test only scans the second, so asking is cheap whoever asks. In a
// frame that nothing draws (a headless run) only the canvases with layout groups are walked,
// and the first hit test after it gathers the targets again. Between two layout phases the
// list stays as drawn,
// except when an element, a group or a canvas is switched on or off, added, destroyed or moved
// to another parent (World::kindChanges): then the next hit test walks the canvases again, with
// the rectangles as they stand. A hit test never runs the layout.
//
// Right after the input phase (before any OnUpdate) it finds the element under the pointer:
// the first target whose rectangle holds the point. The nearest PointerHandler on that element
// or above it gets enter/exit, down, drag (every frame while held), up, and click (up over the
// same handler that got the down). A click over a Text also reports the link under the pointer
// (Text::onLinkClick). When the pointer has not moved, no pointer button is down, held or
// released, nothing was switched on or off and the targets are as they were (or were not
// gathered since: an unseen frame), nothing is asked.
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
#include "platform/ui/Canvas.h"

namespace rr {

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
  InterfaceHit Raycast(Vector2 screen);
  /// Whether an element that takes the pointer is under a screen point.
  bool IsPointerOver(Vector2 screen);

  /// The handler the pointer is over, and the one that got the last down (nullptr: none).
  PointerHandler* hovered() const { return _hovered.get(); }
  PointerHandler* pressed() const { return _pressed.get(); }

  /// The canvases that draw themselves, in drawing order (back to front).
  std::vector<Canvas*> drawingOrder() const;
  /// How many times the raycast targets came out different from the time before (tests and
  /// benchmarks watch it: a still interface keeps it).
  uint64_t targetsVersion() const { return _targetsVersion; }

  void OnInputPhase() override;
  void OnLayoutPhase() override;

 private:
  struct Target {
    Graphic* graphic;
    Affine2 fromScreen;  // screen pixels to the element's own space
    Rect rect;
    bool operator==(const Target& o) const;
  };
  struct Drawn {
    Canvas* canvas;
    CanvasElement element;
  };
  /// Walks every canvas (laying it out with `layout`) into the drawing list and the targets.
  void Collect(bool layout);
  /// The targets as they are now: walked again (no layout) when an element changed since.
  void RefreshTargets();
  /// Index of the frontmost target under a point, or -1.
  int HitIndex(Vector2 screen);
  void Draw(DrawContext& ctx);

  World* _world = nullptr;
  std::vector<Ref<Canvas>> _canvases;
  std::vector<Drawn> _drawn;       // this frame's elements, drawing order
  long _drawnFrame = -1;           // the frame they were laid out in
  std::vector<Target> _targets;    // frontmost first
  std::vector<Target> _scratch;
  uint64_t _targetsVersion = 0;
  uint64_t _targetsChanges = ~0ull;  // World::kindChanges() when the targets were collected
  bool _targetsStale = false;        // laid out since, unseen: gathered again when asked
  std::vector<Ref<Canvas>> _layoutCanvases;  // the canvases that met a layout group last time
  // The last answer of IsPointerOver, kept while the point and the targets stay.
  Vector2 _overPoint;
  uint64_t _overVersion = ~0ull;
  bool _over = false;
  // Where the pointer was routed last, against which targets.
  Vector2 _routedPoint;
  uint64_t _routedVersion = ~0ull;
  uint64_t _routedChanges = ~0ull;
  Ref<PointerHandler> _hovered;
  Ref<PointerHandler> _pressed;
  Ref<Graphic> _pressedGraphic;
};

}  // namespace rr
