// RenderTarget: where a frame is drawn: a window's back buffer or an offscreen ARGB8888
// surface drawn by SDL's software renderer (headless runs, tests, screenshots: the same
// pixels run after run). A target owns its SDL renderer and the textures made for it from
// CPU-side texture sources (images, glyph atlases), so nothing outlives the renderer.
//
// The game never touches this: the Graphics service draws into the target it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"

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
  /// The texture of `source` for this target (created or refreshed as needed).
  SDL_Texture* TextureFor(const TextureSource& source);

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

 protected:
  RenderTarget() = default;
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

/// An offscreen ARGB8888 surface drawn by the software renderer.
class OffscreenTarget final : public RenderTarget {
 public:
  /// nullptr (and an error in the log) if SDL cannot make the surface.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);
  ~OffscreenTarget() override;

 protected:
  SDL_Surface* Capture() override;

 private:
  OffscreenTarget() = default;
  SDL_Surface* _surface = nullptr;
};

}  // namespace rr
