// FfmpegLibraries: FFmpeg's libavformat, libavcodec, libavutil and libswscale, opened when the
// first clip is opened or written rather than linked into the game. Linked, their chain of
// codecs, network and subtitle libraries (well over a hundred) was most of every start of the
// game, headless fights included, which play no clip.
//
// FfmpegLibraries.cpp defines each FFmpeg function the clips call as a forwarder to the
// library's own; a function used for the first time needs its line there, or the link names it.
// VideoClip and VideoWriter call Open() before anything else: a forwarder without its library
// does nothing and returns zero.
#pragma once

#include <string>

#include "platform/base/SharedLibrary.h"

namespace rr {

struct FfmpegLibraries {
  /// Opens the four libraries (once); false with the reason when one cannot be.
  static bool Open(std::string* error = nullptr);
};

}  // namespace rr
