// Canvas: the root of an interface layout drawn over the world in screen space (HUD, menus,
// dialogs), and its drawing order among other canvases.
//
// Canvases draw after the whole world, in screen pixels, in the order of their `sortingOrder`
// (a pop-up uses 100 to cover the rest; ties: the first created draws first). Its rectangle is the screen, in canvas units: with `scaleWithScreenSize` the canvas
// keeps `referenceResolution` units and scales to the window (blending the width and height
// ratios in log space by `matchWidthOrHeight`, 0 = width, 1 = height), so the layout looks the
// same at every window size.
//
// A canvas under another canvas belongs to it unless `overrideSorting` is set: then it draws
// (and takes pointer input) on its own with its own `sortingOrder` — how one element is lifted
// above a fading overlay.
//
// Every frame, in the layout phase, the event system walks each canvas's elements in tree order
// (children after their parent, in child order): layout groups place their children, and the
// elements met are what the canvas draws and what the pointer can hit in that frame.
#pragma once

#include <functional>

#include "platform/base/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"

namespace rr {

class Graphic;

/// One element met by a canvas walk: where it is on screen and how opaque it is.
struct CanvasElement {
  Graphic* graphic = nullptr;
  Affine2 toScreen;           // element space to screen pixels
  Rect rect;                  // the element's rectangle, in its own space
  float alpha = 1;            // product of the canvas groups above it
  bool blocksRaycasts = true; // false when a canvas group above it lets the pointer through
};

class Canvas : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Canvas;  // found by its mark, not a cast
  using KindClass = Canvas;
  Canvas() { MarkKind(kKind); }

  int sortingOrder = 0;
  /// Multiplies the alpha of everything it draws.
  float opacity = 1;
  bool scaleWithScreenSize = true;
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  /// A nested canvas draws on its own with its own sortingOrder (see above).
  bool overrideSorting = false;

  /// Canvas units to pixels (1 without scaling to the screen).
  float scaleFactor() const;
  /// The screen in canvas units.
  Vector2 canvasSize() const;
  /// Map from the canvas's own space (origin at its pivot, y up) to screen pixels.
  Affine2 canvasToScreen() const;
  /// True when no canvas is above it.
  bool isRootCanvas() const;
  /// True when it draws by itself (a root canvas, or nested with overrideSorting).
  bool drawsItself() const { return isRootCanvas() || overrideSorting; }
  /// The canvas that draws this one's elements (itself, or the nearest ancestor that draws).
  const Canvas* drawingCanvas() const;

  /// Visits every active element it draws, in drawing order; with `layout` its layout groups
  /// place their children on the way (the frame's layout phase), otherwise the rectangles are
  /// taken as they stand. Returns whether it met an enabled layout group.
  bool Walk(const std::function<void(const CanvasElement&)>& visit, bool layout) const;

  void OnCreate() override;
};

/// Size of the screen the interface is laid out on (the drawing output; 1280×720 without one).
Vector2 InterfaceScreenSize(const World& world);
/// The same for the current World (for code with no World at hand).
Vector2 InterfaceScreenSize();

}  // namespace rr
