#include "platform/draw/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstddef>

#include "platform/base/Log.h"
#include "platform/draw/ImageLibrary.h"

namespace rr {

// Batches go to SDL_RenderGeometry as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex colour offset");
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord), "DrawVertex uv offset");

namespace {
std::atomic<uint64_t> gNextSourceId{1};

// The targets alive now: a texture source that goes takes its textures along from each. Never
// freed: caches of texture sources may outlive it at the program's exit.
std::vector<RenderTarget*>& LiveTargets() {
  static auto* targets = new std::vector<RenderTarget*>();
  return *targets;
}
}  // namespace

TextureSource::TextureSource() : _id(gNextSourceId++) {}
TextureSource::TextureSource(SDL_Surface* adopt) : _surface(adopt), _id(gNextSourceId++) {}
TextureSource::~TextureSource() {
  for (RenderTarget* t : LiveTargets()) t->ForgetSource(_id);
  if (_surface) SDL_FreeSurface(_surface);
}
void TextureSource::Adopt(SDL_Surface* surface) {
  if (_surface) SDL_FreeSurface(_surface);
  _surface = surface;
  Touch();
}
int TextureSource::width() const { return _surface ? _surface->w : 0; }
int TextureSource::height() const { return _surface ? _surface->h : 0; }

RenderTarget::RenderTarget() { LiveTargets().push_back(this); }

RenderTarget::~RenderTarget() {
  Release();
  std::erase(LiveTargets(), this);
}

void RenderTarget::ForgetSource(uint64_t id) {
  auto it = _textures.find(id);
  if (it == _textures.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  _textures.erase(it);
}

// The target owns the renderer from here on; Release destroys it.
void RenderTarget::Attach(SDL_Renderer* renderer) {
  _renderer = renderer;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Textures go first, because SDL_DestroyRenderer frees the renderer's textures too and would leave
// the pointers in the map dangling. A second call finds an empty map and a null renderer and does
// nothing.
void RenderTarget::Release() {
  for (auto& [id, e] : _textures)
    if (e.texture) SDL_DestroyTexture(e.texture);
  _textures.clear();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  _renderer = nullptr;
}

int RenderTarget::width() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}
int RenderTarget::height() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

SDL_Texture* RenderTarget::TextureFor(const TextureSource& source) {
  if (!_renderer || !source.surface()) return nullptr;
  Entry& e = _textures[source.id()];
  SDL_Surface* s = source.surface();
  if (e.texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    // SDL cannot resize a texture, so a source whose surface changed size gets a new one.
    if (w != s->w || h != s->h) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!e.texture) {
      Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Sources start at version 1, so 0 differs from a fresh source's version and the empty texture
    // is filled just below.
    e.version = 0;
  }
  if (e.version != source.version()) {
    SDL_UpdateTexture(e.texture, nullptr, s->pixels, s->pitch);
    e.version = source.version();
  }
  return e.texture;
}

void RenderTarget::Clear(uint8_t r, uint8_t g, uint8_t b) {
  if (!_renderer) return;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
  SDL_RenderClear(_renderer);
  // Puts back the blend mode that Attach set.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void RenderTarget::DrawTriangles(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                 const TextureSource* texture, bool blend) {
  if (!_renderer) return;
  // This mode governs untextured batches only; SDL blends a textured one by the mode set on the
  // texture in TextureFor.
  SDL_SetRenderDrawBlendMode(_renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_Texture* tex = texture ? TextureFor(*texture) : nullptr;
  SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

// The caller frees the surface. Without a renderer, or when SDL fails, the result is nullptr.
SDL_Surface* RenderTarget::Capture() {
  if (!_renderer) return nullptr;
  int w = width(), h = height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

Color RenderTarget::PixelAt(int x, int y) {
  if (!_renderer || x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear();
  SDL_Rect r{x, y, 1, 1};
  uint32_t p = 0;
  if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::clear();
  // ARGB8888 keeps alpha in the top byte: 0xFF336699 gives red 51 / 255 = 0.2, green 0.4, blue 0.6
  // and alpha 1.
  return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

std::vector<uint32_t> RenderTarget::ReadPixels() {
  std::vector<uint32_t> out;
  SDL_Surface* s = Capture();
  if (!s) return out;
  out.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may exceed four times the width, so each row is found by its pitch
    // and copied alone; the output has no padding.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    std::copy(row, row + s->w, out.begin() + static_cast<long>(y) * s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

bool RenderTarget::SavePng(const std::string& path, std::string& error) {
  if (std::string why; !ImageLibrary::Get().Open(&why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  SDL_Surface* s = Capture();
  if (!s) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->_surface = s;
  // The raster writes to the surface's own pixels, so the surface must live as long as it does. It
  // takes its row length in pixels, hence the pitch divided by 4.
  t->_raster = SoftwareRaster({static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4});
  t->Attach(r);
  return t;
}

void OffscreenTarget::Clear(uint8_t r, uint8_t g, uint8_t b) {
  if (!sdl()) return;
  SDL_RenderFlush(sdl());  // what SDL calls queued lands first
  // Packs opaque ARGB: 51, 102, 153 becomes 0xFF336699.
  _raster.Clear(0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b);
}

void OffscreenTarget::DrawTriangles(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                    const TextureSource* texture, bool blend) {
  if (!sdl() || vertexCount <= 0 || indexCount <= 0) return;
  SDL_RenderFlush(sdl());
  if (!texture) {
    _raster.Triangles(vertices, static_cast<size_t>(vertexCount), indices, static_cast<size_t>(indexCount), nullptr, blend);
    return;
  }
  // Every texture source we make is ARGB8888 (images are converted on load, glyph pages are
  // made so); another format would be sampled wrongly, so it draws nothing.
  const SDL_Surface* s = texture->surface();
  // A surface that needs locking is skipped as well, since its pixels may not be read without a
  // lock.
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return;
  TexelBuffer texels{static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
  // Textured batches always blend, whatever `blend` says, as they do in the base class.
  _raster.Triangles(vertices, static_cast<size_t>(vertexCount), indices, static_cast<size_t>(indexCount), &texels, true);
}

OffscreenTarget::~OffscreenTarget() {
  // The SDL renderer draws into the surface, so it has to go before the surface is freed. The base
  // destructor's own Release then has nothing left to do.
  Release();
  if (_surface) SDL_FreeSurface(_surface);
}

SDL_Surface* OffscreenTarget::Capture() {
  if (!sdl()) return nullptr;
  SDL_RenderFlush(sdl());
  // Converting to the same format still makes a new surface, so the caller can free the result
  // without touching the target's own.
  return SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

}  // namespace rr
