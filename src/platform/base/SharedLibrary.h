// SharedLibrary: a system library opened the first time the game needs it, instead of linked
// into the executable. A linked library is mapped and relocated at every start together with
// its whole chain of dependencies, used or not: FFmpeg's codecs, SDL_mixer's synthesizers and
// sound servers, SDL_image's and SDL_ttf's formats were most of a headless fight's start-up,
// and a fight that draws nothing, plays no clip and opens no audio device needs none of them.
//
// It owns the handle (kept for the whole run once opened, never closed) and the reason it could
// not be opened. Opening happens once, from whichever thread asks first.
//
// The libraries' own headers still declare their functions; the game defines each function it
// calls as a forwarder to the library's one (ImageLibrary.cpp, FontLibrary.cpp, MixerLibrary.cpp,
// FfmpegLibraries.cpp), so the code that loads pictures, draws text, plays sound and clips calls
// them by their usual names:
//
//   int Mix_Volume(int channel, int volume) { return RR_FORWARD(MixerLibrary::Get(), Mix_Volume)(channel, volume); }
//
// A forwarder's first call opens its library (what stays cheap is a run that calls none); where
// the library or the function is missing it does nothing and returns a zero value, so the
// callers ask Open() first where they need the reason (the audio device, a clip, a font).
#pragma once

#include <mutex>
#include <string>
#include <type_traits>

namespace rr {

class SharedLibrary {
 public:
  /// `soname` is the runtime library's file name, as its Debian package installs it.
  explicit SharedLibrary(const char* soname) : _soname(soname) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// Opens it on the first call; false when it cannot be, with the reason in `error` (the same
  /// every time).
  bool Open(std::string* error = nullptr);
  /// The address of `name` in the library (opening it first); nullptr when either is missing.
  void* Symbol(const char* name);
  const char* soname() const { return _soname; }

  /// The library's function `name`, typed as our declaration `F` of it; where it is missing, a
  /// stand-in that does nothing and returns a zero value. Looked up once per function.
  template <auto F>
  static auto Function(SharedLibrary& library, const char* name) {
    using Fn = decltype(F);
    static const Fn found = reinterpret_cast<Fn>(library.Symbol(name));
    return found ? found : Nothing(F);
  }

 private:
  template <class R, class... A>
  static auto Nothing(R (*)(A...)) -> R (*)(A...) {
    return [](A...) -> R { return R(); };
  }

  const char* _soname;
  std::once_flag _once;
  void* _handle = nullptr;
  std::string _error;
};

}  // namespace rr

/// The library's own `fn`, called through our forwarder of the same name.
#define RR_FORWARD(library, fn) ::rr::SharedLibrary::Function<&fn>(library, #fn)
