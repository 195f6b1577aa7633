// MixerLibrary: SDL_mixer (libSDL2_mixer-2.0.so.0, the Debian package libsdl2-mixer-2.0-0),
// opened when the audio device first opens rather than linked into the game. Its chain of
// decoders, synthesizers and sound-server clients (fluidsynth, glib, pulse, jack, ...) then costs
// nothing at a start that plays no sound: every headless run, and a machine without sound.
//
// MixerLibrary.cpp defines every function of SDL_mixer.h as a forwarder to the library's own, so
// the audio code calls SDL_mixer as usual. It calls none while the device is closed, so a run
// without sound never opens the library; AudioDevice opens it (Get().Open()) before
// Mix_OpenAudio, for the reason when it is missing. A forwarder without its library does
// nothing and returns zero.
#pragma once

#include "platform/base/SharedLibrary.h"

namespace rr {

struct MixerLibrary {
  static SharedLibrary& Get();
};

}  // namespace rr
