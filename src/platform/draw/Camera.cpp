/*
 * Converts points between world, screen pixels and a 0-to-1 viewport, and registers each camera
 * with the Graphics service for its lifetime. Every conversion goes through worldToScreenMatrix or
 * its inverse, rebuilt on each call from the current transform, screen size and pixelsPerUnit, so
 * nothing cached can go stale.
 */
#include "platform/draw/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/draw/Graphics.h"
#include "platform/core/World.h"

namespace rr {

int Camera::PixelsPerUnit(float zoom, float scale) {
  long p = std::lround(static_cast<double>(kBasePixelsPerUnit) * zoom * scale);
  // At least 1, since a scale of 0 would leave the view matrix without an inverse.
  return p < 1 ? 1 : static_cast<int>(p);
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  Graphics* g = World::Current().Find<Graphics>();
  return g ? g->mainCamera() : nullptr;
}

void Camera::OnCreate() { world().Service<Graphics>().AddCamera(this); }
void Camera::OnDestroy() {
  // Find, unlike Service in OnCreate, never creates Graphics just to leave it.
  if (auto* g = Find<Graphics>()) g->RemoveCamera(this);
}

Vector2 Camera::screenSize() const {
  Graphics* g = Find<Graphics>();
  return g ? g->screenSize() : Graphics::kDefaultScreenSize;
}

Affine2 Camera::worldToScreenMatrix() const {
  Vector2 size = screenSize();
  Vector3 pos = transform().position();
  float rot = transform().eulerAngles().z;
  float ppu = static_cast<float>(pixelsPerUnit);
  // Into the camera's frame (undo its position and tilt), to pixels, y flipped, centred.
  Affine2 toView = Affine2::Rotate(-rot) * Affine2::Translate({-pos.x, -pos.y});
  // At 100 pixels per unit on 800x600, a point one unit above an untilted camera lands at (400,
  // 200).
  Affine2 toPixels{ppu, 0, 0, -ppu, size.x * 0.5f, size.y * 0.5f};
  return toPixels * toView;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = worldToScreenMatrix()(Vector2(world));
  return {s.x, s.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = worldToScreenMatrix().inverse()(Vector2(screen));
  // The input z is ignored; the result lies at the camera's own z.
  return {w.x, w.y, transform().position().z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector2 size = screenSize();
  Vector3 s = WorldToScreenPoint(world);
  return {s.x / size.x, 1.0f - s.y / size.y, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector2 size = screenSize();
  return ScreenToWorldPoint({v.x * size.x, (1.0f - v.y) * size.y, 0});
}

Bounds2 Camera::viewBounds() const {
  Vector2 size = screenSize();
  Affine2 inv = worldToScreenMatrix().inverse();
  Bounds2 b;
  // All four corners are needed because a tilted view's box is larger than the view.
  for (Vector2 c : {Vector2{0, 0}, Vector2{size.x, 0}, Vector2{0, size.y}, size}) b.Encapsulate(inv(c));
  return b;
}

}  // namespace rr
