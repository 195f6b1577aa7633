// Application: the running game's way out. A component that must end the game (a refused
// privacy policy, the network-issue dialog's "Quit Game", the menu's quit button) asks this
// service of its World; the executable's frame loop sees the request after the frame and ends
// the run with the exit status asked for. Tests read the request instead of ending anything.
#pragma once

#include "platform/core/World.h"

namespace rr {

class Application : public WorldService {
 public:
  /// Asks the game to end after this frame with `exitCode` (the first request wins).
  void Quit(int exitCode = 0);
  bool quitRequested() const { return _quit; }
  /// The exit status asked for (0 until a request).
  int exitCode() const { return _exitCode; }

 private:
  bool _quit = false;
  int _exitCode = 0;
};

}  // namespace rr
