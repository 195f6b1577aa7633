#include "platform/draw/Images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/draw/ImageLibrary.h"
#include "platform/draw/RenderTarget.h"

namespace rr::Images {

namespace {
// nullptr entries remember files that failed, so they are reported once.
std::map<std::string, std::unique_ptr<TextureSource>>& Cache() {
  static std::map<std::string, std::unique_ptr<TextureSource>> cache;
  return cache;
}
}  // namespace

const TextureSource* Load(const std::string& path) {
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second.get();
  std::string file = !path.empty() && path[0] == '/' ? path : Paths::Asset(path);
  std::unique_ptr<TextureSource> source;
  std::string why;
  if (!ImageLibrary::Get().Open(&why)) {
    Log::Error("Cannot load image " + file + ": " + why);
  } else if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb) source = std::make_unique<TextureSource>(argb);
    else Log::Error("Cannot convert image " + file + ": " + SDL_GetError());
  } else {
    Log::Error("Cannot load image " + file + ": " + IMG_GetError());
  }
  const TextureSource* out = source.get();
  cache.emplace(path, std::move(source));
  return out;
}

// Invalidates every pointer Load has returned, and lets failed files be tried again.
void Clear() { Cache().clear(); }

}  // namespace rr::Images
