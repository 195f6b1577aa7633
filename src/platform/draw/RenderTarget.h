// RenderTarget: where a frame is drawn: a window's back buffer (batches go to
// SDL_RenderGeometry, on the GPU when there is one) or an offscreen ARGB8888 surface drawn by
// our own rasterizer (headless runs, tests, screenshots: the same pixels run after run). A
// target owns its SDL renderer and the textures made for it from CPU-side texture sources
// (images, glyph atlases), so nothing outlives the renderer.
//
// The game never touches this: the Graphics service draws into the target it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/SoftwareRaster.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rr {

/// CPU pixels (ARGB8888) that a target turns into a texture on first use and refreshes when
/// `version` changes. Owned by whoever makes it (image cache, glyph atlas).
class TextureSource {
 public:
  TextureSource();
  explicit TextureSource(SDL_Surface* adopt);
  ~TextureSource();
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  SDL_Surface* surface() const { return _surface; }
  void Adopt(SDL_Surface* surface);
  /// Call after changing the pixels.
  void Touch() { ++_version; }
  uint64_t id() const { return _id; }
  uint32_t version() const { return _version; }
  int width() const;
  int height() const;

 private:
  SDL_Surface* _surface = nullptr;
  uint64_t _id;
  uint32_t _version = 1;
};

class RenderTarget {
 public:
  virtual ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Output size in pixels (follows window resizes).
  int width() const;
  int height() const;
  SDL_Renderer* sdl() const { return _renderer; }
  /// The texture of `source` for this target (created or refreshed as needed). It lives as
  /// long as the source or the target, whichever goes first.
  SDL_Texture* TextureFor(const TextureSource& source);
  /// Frees the texture made for the source `id` (its source is going).
  void ForgetSource(uint64_t id);

  /// Fills the whole frame with an opaque colour.
  virtual void Clear(uint8_t r, uint8_t g, uint8_t b);
  /// Draws one batch of indexed triangles in screen pixels; `texture` nullptr: vertex colours
  /// only; `blend` false: the colours are opaque and are stored as they are.
  virtual void DrawTriangles(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                             const TextureSource* texture, bool blend);

  /// The colour of one output pixel of the last drawn frame (before it is presented).
  Color PixelAt(int x, int y);
  /// Every pixel of the last drawn frame as ARGB8888, row by row (empty if it cannot be read).
  std::vector<uint32_t> ReadPixels();
  /// Writes the current frame as a PNG. False (and `error`) on failure.
  bool SavePng(const std::string& path, std::string& error);
  /// Called after a frame was drawn: shows it (windows) or does nothing (offscreen).
  virtual void Present() {}
  /// Whether it fills the screen (windows only).
  virtual bool fullScreen() const { return false; }
  /// Full screen on or off (windows only; no effect offscreen).
  virtual void SetFullScreen(bool /*on*/) {}
  /// Whether colouring a texture by the vertex colour costs nothing extra (an SDL renderer,
  /// on the GPU when there is one). Our rasterizer copies unmodulated texels fastest, so texts
  /// give it glyph pages recoloured in advance instead (Fonts.h).
  virtual bool modulatesTextures() const { return true; }
  /// Textures this target holds for texture sources (a texture per live source it drew).
  size_t textureCount() const { return _textures.size(); }
  /// Shows or hides the system's mouse cursor over it (windows only).
  virtual void SetSystemCursorVisible(bool /*on*/) {}

 protected:
  RenderTarget();
  void Attach(SDL_Renderer* renderer);
  void Release();
  /// A copy of the frame as a new ARGB8888 surface (caller frees), or nullptr.
  virtual SDL_Surface* Capture();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
  };
  SDL_Renderer* _renderer = nullptr;
  std::unordered_map<uint64_t, Entry> _textures;
};

/// An offscreen ARGB8888 surface. Frames are drawn by our own rasterizer straight into its
/// pixels (SoftwareRaster); it also has an SDL software renderer on the same surface, for
/// code that draws with SDL calls (the benchmarks' reference), which is flushed before our
/// drawing so the two keep their order.
class OffscreenTarget final : public RenderTarget {
 public:
  /// nullptr (and an error in the log) if SDL cannot make the surface.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);
  ~OffscreenTarget() override;

  void Clear(uint8_t r, uint8_t g, uint8_t b) override;
  void DrawTriangles(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                     const TextureSource* texture, bool blend) override;
  bool modulatesTextures() const override { return false; }

 protected:
  SDL_Surface* Capture() override;

 private:
  OffscreenTarget() = default;
  SDL_Surface* _surface = nullptr;
  SoftwareRaster _raster;
};

}  // namespace rr
