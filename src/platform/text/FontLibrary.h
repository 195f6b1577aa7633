// FontLibrary: SDL_ttf (libSDL2_ttf-2.0.so.0, the Debian package libsdl2-ttf-2.0-0), opened
// when the first text is laid out rather than linked into the game, so its FreeType and
// HarfBuzz chain costs nothing at a start that shows no text (a headless fight).
//
// FontLibrary.cpp defines every function of SDL_ttf.h as a forwarder to the library's own, so
// Fonts calls SDL_ttf as usual; it opens the library (Get().Open()) before its first call. A
// forwarder without its library does nothing and returns zero.
#pragma once

#include "platform/base/SharedLibrary.h"

namespace rr {

struct FontLibrary {
  static SharedLibrary& Get();
};

}  // namespace rr
