// Graphics: the drawing service of a World. In the draw phase it clears the target to the
// palette's background colour, collects the enabled renderers of active objects, drops those
// outside the main camera's view, sorts the rest back to front (sorting layer, order in layer,
// farther z first, creation) and lets each append its triangles to one DrawContext, which
// batches them into few batches for the target. Screen passes (the interface layer) draw
// after the world, in screen pixels, in their own order.
//
// The service does not own the target: the executable gives it a window or an offscreen
// surface, a test gives it an offscreen surface; without a target nothing is drawn, but
// cameras and visibility work (on the default screen size).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/base/Math.h"
#include "platform/core/World.h"

namespace rr {

class Camera;
class Renderer;
class RenderTarget;

/// What the last drawn frame contained (tests, benchmarks, the debug overlay).
struct DrawStats {
  int renderers = 0;   // registered renderers
  int drawn = 0;       // renderers that were drawn
  int culled = 0;      // enabled renderers outside the view
  size_t triangles = 0;
  int batches = 0;     // batches sent to the target
};

class Graphics : public WorldService {
 public:
  static constexpr Vector2 kDefaultScreenSize{1280, 720};  // pixels, when there is no target

  explicit Graphics(World& world) : _world(world) {}

  // The target.
  /// Where frames are drawn (not owned; nullptr: nowhere).
  void SetTarget(RenderTarget* target) { _target = target; }
  RenderTarget* target() const { return _target; }
  /// Size of the target in pixels (the default size without one).
  Vector2 screenSize() const;

  // Cameras and renderers (they register themselves).
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  /// The enabled camera with the highest depth (ties: the first added), or nullptr.
  Camera* mainCamera() const;
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  size_t rendererCount() const { return _renderers.size(); }
  /// Masks count themselves in and out: while there is none, drawing skips the search for
  /// each drawable's mask up its ancestors.
  void AddMask() { ++_masks; }
  void RemoveMask() { --_masks; }

  // Screen passes.
  using ScreenPass = std::function<void(DrawContext&)>;
  /// Adds a pass drawn after the world in screen pixels (view = identity), lower `order`
  /// first; returns an id for RemoveScreenPass.
  int AddScreenPass(int order, ScreenPass pass);
  void RemoveScreenPass(int id);

  /// Records every batch of the next drawn frames into `out` (benchmarks, tests); nullptr stops.
  void RecordBatches(std::vector<DrawBatch>* out) { _record = out; }
  const DrawStats& stats() const { return _stats; }

  /// Draws one frame into the target (the draw phase calls it).
  void DrawFrame();
  /// A number of its own for each frame being drawn (by any World), 0 between frames: what
  /// renderers key their per-frame caches on.
  static uint64_t drawingFrame();
  void OnDrawPhase() override { DrawFrame(); }

 private:
  World& _world;
  struct Pass {
    int id;
    int order;
    ScreenPass draw;
  };
  RenderTarget* _target = nullptr;
  std::vector<Camera*> _cameras;
  std::vector<Renderer*> _renderers;
  int _masks = 0;  // live SpriteMask components
  uint64_t _nextSerial = 1;
  std::vector<Pass> _passes;
  int _nextPassId = 1;
  std::vector<DrawBatch>* _record = nullptr;
  DrawStats _stats;
  struct Item {
    int layer;
    int order;
    float z;
    uint64_t serial;
    Renderer* renderer;
  };
  std::vector<Item> _items;  // kept between frames to avoid reallocation
};

// Static entry points with no World at hand: they ask the current World.
namespace Screen {
/// Target size in pixels of the current World's drawing.
int width();
int height();
/// Whether the window fills the screen (false headless).
bool fullScreen();
/// Switches between the 1280×720 window and full screen at the display's largest mode
/// (no effect headless).
void SetFullScreen(bool on);
/// Shows or hides the system's mouse cursor (no effect headless).
void SetSystemCursorVisible(bool on);
}  // namespace Screen

}  // namespace rr
