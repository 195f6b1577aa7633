// ImageLibrary: SDL_image (libSDL2_image-2.0.so.0, the Debian package libsdl2-image-2.0-0),
// opened when the first picture is loaded or saved rather than linked into the game, so its
// PNG, JPEG, TIFF and WebP chain costs nothing at a start that loads and saves none (a headless
// fight without a screenshot).
//
// ImageLibrary.cpp defines every function of SDL_image.h as a forwarder to the library's own;
// Images and RenderTarget open the library (Get().Open()) before their first call. A forwarder
// without its library does nothing and returns zero.
#pragma once

#include "platform/base/SharedLibrary.h"

namespace rr {

struct ImageLibrary {
  static SharedLibrary& Get();
};

}  // namespace rr
