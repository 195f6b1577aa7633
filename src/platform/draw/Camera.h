// Camera: the orthographic, pixel-perfect view of the world. Its object's world position and
// z rotation are the view centre and tilt (a camera under a rig sits at the rig's offset), and
// `pixelsPerUnit` is a whole number: 16 unzoomed, PixelsPerUnit(zoom, scale) when zoomed.
//
// Screen points are pixels with the origin at the top-left (the same as pointer positions);
// viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
#pragma once

#include "platform/draw/Color.h"
#include "platform/core/Component.h"
#include "platform/draw/DrawContext.h"
#include "platform/base/Math.h"
#include "platform/draw/Palette.h"

namespace rr {

class Renderer;

class Camera : public Component {
 public:
  static constexpr int kBasePixelsPerUnit = 16;  // pixels per world unit of the unzoomed view

  int pixelsPerUnit = kBasePixelsPerUnit;
  Color backgroundColor = KeyColor(KeyGrey::Slot0);
  /// Among several cameras, the highest depth draws (ties: the first created).
  int depth = 0;

  /// round(16 × zoom × scale), at least 1: the pixel-perfect rule.
  static int PixelsPerUnit(float zoom, float scale = 1.0f);
  void SetZoom(float zoom, float scale = 1.0f) { pixelsPerUnit = PixelsPerUnit(zoom, scale); }

  /// The camera that draws the current World: the enabled one with the highest depth, or
  /// nullptr. A static entry point for code with no World at hand; a component asks its own
  /// World's Graphics (Find<Graphics>()->mainCamera()).
  static Camera* main();

  /// Size of the screen it draws to, in pixels.
  Vector2 screenSize() const;
  /// World-to-screen map (pixels, origin top-left).
  Affine2 worldToScreenMatrix() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Screen pixels to world (z = the camera's z).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// World-space box around what the camera shows.
  Bounds2 viewBounds() const;
  /// Whether a world-space box overlaps the view.
  bool IsVisible(const Bounds2& worldBounds) const { return viewBounds().Intersects(worldBounds); }

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace rr
