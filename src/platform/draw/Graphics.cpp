#include "platform/draw/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/SpriteMask.h"

namespace rr {

// A target whose sdl() is null counts as no target, as it does in DrawFrame.
Vector2 Graphics::screenSize() const {
  if (_target && _target->sdl()) return {static_cast<float>(_target->width()), static_cast<float>(_target->height())};
  return kDefaultScreenSize;
}

void Graphics::AddCamera(Camera* camera) {
  if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void Graphics::RemoveCamera(Camera* camera) { std::erase(_cameras, camera); }

Camera* Graphics::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : _cameras)
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

// Serial 0 means not registered, so a repeated add returns without searching the list. Removing
// and adding again gives a new, higher serial, which moves the renderer after its equals in the
// draw order.
void Graphics::AddRenderer(Renderer* renderer) {
  if (renderer->_drawSerial != 0) return;
  renderer->_drawSerial = _nextSerial++;
  _renderers.push_back(renderer);
}

void Graphics::RemoveRenderer(Renderer* renderer) {
  if (renderer->_drawSerial == 0) return;
  renderer->_drawSerial = 0;
  std::erase(_renderers, renderer);
}

int Graphics::AddScreenPass(int order, ScreenPass pass) {
  int id = _nextPassId++;
  _passes.push_back({id, order, std::move(pass)});
  // The stable sort keeps passes of equal order in the sequence they were added.
  std::stable_sort(_passes.begin(), _passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  return id;
}

void Graphics::RemoveScreenPass(int id) {
  std::erase_if(_passes, [id](const Pass& p) { return p.id == id; });
}

namespace {
// Shared by all Worlds, so two frames never get the same number and a cache keyed on one cannot
// match another frame.
uint64_t gDrawingFrame = 0;  // the frame being drawn, 0 between frames
uint64_t gLastDrawnFrame = 0;

// Marks the frame being drawn for as long as it lives.
struct DrawingFrame {
  // Incrementing first makes the first frame 1 and leaves 0 free to mean that nothing is being
  // drawn.
  DrawingFrame() { gDrawingFrame = ++gLastDrawnFrame; }
  ~DrawingFrame() { gDrawingFrame = 0; }
};
}  // namespace

uint64_t Graphics::drawingFrame() { return gDrawingFrame; }

void Graphics::DrawFrame() {
  // Reset before the early return, so a frame that is not drawn reports only its renderer count.
  _stats = {};
  _stats.renderers = static_cast<int>(_renderers.size());
  if (!_target || !_target->sdl()) return;
  DrawingFrame drawing;
  const PaletteState& palette = _world.Service<PaletteState>();
  Camera* cam = mainCamera();

  // 1. Clear to the camera's background, through the palette.
  Color bg = palette.Map(cam ? cam->backgroundColor : KeyColor(KeyGrey::Slot0));
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  _target->Clear(byte(bg.r), byte(bg.g), byte(bg.b));

  DrawContext ctx(_target, palette);
  ctx.SetRecorder(_record);

  // 2. The world, seen by the main camera: collect, cull, sort, draw.
  if (cam) {
    ctx.SetView(cam->worldToScreenMatrix());
    ctx.SetPixelsPerUnit(static_cast<float>(cam->pixelsPerUnit));
    Bounds2 view = cam->viewBounds();
    _items.clear();
    for (Renderer* r : _renderers) {
      if (!r->isActiveAndEnabled() || r->opacity <= 0.0f) continue;
      // Invalid bounds, such as those of a line with fewer than two points, intersect nothing and
      // count as culled. Disabled or fully transparent renderers were skipped above and do not.
      if (!view.Intersects(r->bounds())) {
        ++_stats.culled;
        continue;
      }
      _items.push_back({r->sortingLayerIndex(), r->sortingOrder, r->worldMatrix().t.z, r->_drawSerial, r});
    }
    // Serials are unique among registered renderers, so no two items tie and the order is the same
    // every frame without a stable sort.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
      return a.serial < b.serial;
    });
    // Masked drawables clip against the outline of their mask; consecutive drawables under the
    // same mask reuse its screen polygon.
    const SpriteMask* lastMask = nullptr;
    // Declared outside the loop because the context keeps a pointer to it. Refilling it for
    // another mask is fine: batched triangles are already cut, and SetClip runs again before the
    // next draw.
    std::vector<Vector2> maskPolygon;
    for (const Item& it : _items) {
      Renderer* r = it.renderer;
      const SpriteMask* mask = _masks == 0 || r->maskInteraction == MaskInteraction::None ? nullptr : r->mask();
      if (mask) {
        if (mask != lastMask) {
          maskPolygon = mask->ScreenPolygon(ctx.view());
          lastMask = mask;
        }
        ctx.SetClip(&maskPolygon, r->maskInteraction == MaskInteraction::VisibleOutsideMask);
      } else {
        ctx.SetClip(nullptr, false);
      }
      r->Draw(ctx);
      ++_stats.drawn;
    }
    // Without this the screen passes would be cut by the last drawable's mask, and the pointer
    // would outlive maskPolygon.
    ctx.SetClip(nullptr, false);
  }

  // 3. Screen passes (the interface), in pixels.
  if (!_passes.empty()) {
    ctx.SetView({});
    ctx.SetPixelsPerUnit(1);
    auto passes = _passes;  // a pass may add or remove passes
    for (auto& p : passes) p.draw(ctx);
  }
  // Flushed before the counts are read; left to the destructor, the last batch would be missing
  // from the statistics.
  ctx.Flush();
  _stats.triangles = ctx.triangleCount();
  _stats.batches = ctx.batchCount();
}

namespace Screen {
namespace {
Graphics* Current() { return World::HasCurrent() ? World::Current().Find<Graphics>() : nullptr; }
}  // namespace
int width() {
  Graphics* g = Current();
  return static_cast<int>(g ? g->screenSize().x : Graphics::kDefaultScreenSize.x);
}
int height() {
  Graphics* g = Current();
  return static_cast<int>(g ? g->screenSize().y : Graphics::kDefaultScreenSize.y);
}
bool fullScreen() {
  Graphics* g = Current();
  return g && g->target() && g->target()->fullScreen();
}
void SetFullScreen(bool on) {
  Graphics* g = Current();
  if (g && g->target()) g->target()->SetFullScreen(on);
}
void SetSystemCursorVisible(bool on) {
  Graphics* g = Current();
  if (g && g->target()) g->target()->SetSystemCursorVisible(on);
}
}  // namespace Screen

}  // namespace rr
