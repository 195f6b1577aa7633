// The environment every test of this binary runs in: SDL's video driver that needs no display
// (ctest hands a discovered test only the first entry of an ENVIRONMENT list, so the binary
// sets it itself; a value already set by the caller wins). Audio is left to the device's own
// fallback to the dummy driver: opened first thing, that driver starts within SDL's first
// millisecond, where SDL_mixer's pause flag (the tick count) reads as "not paused".
#include <cstdlib>

namespace {

const bool kTestEnvironment = [] {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

}  // namespace
