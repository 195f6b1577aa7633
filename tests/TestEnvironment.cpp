// The environment every test of this binary runs in: SDL's video driver that needs no display
// (ctest hands a discovered test only the first entry of an ENVIRONMENT list, so the binary
// sets it itself; a value already set by the caller wins), and SDL's dummy audio driver, so that
// the audio tests have a device to play on where the machine has no sound. The language settings
// are the same on every machine: a new player's language comes from them.
#include <cstdlib>

namespace {

const bool kTestEnvironment = [] {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "C.UTF-8", 1);
  return true;
}();

}  // namespace
