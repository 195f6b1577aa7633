// DisplayControl: what the options page changes of the game's window: full screen or a window,
// the display it is on when there are several, vsync. The desktop window (Window.h) is the one
// the game runs with; a run without a window has none (the options then only store the
// choice), and tests give their own list of displays, since they have no screen.
#pragma once

#include <string>
#include <vector>

namespace rr {

class DisplayControl {
 public:
  virtual ~DisplayControl() = default;
  /// The displays the window can go to, by name, in the system's order.
  virtual std::vector<std::string> Displays() const = 0;
  /// Index into Displays() of the window's display (0 when it cannot be told).
  virtual int CurrentDisplay() const = 0;
  /// Moves the window to display `index`, keeping full screen or the window; false when there
  /// is no such display or the system refused.
  virtual bool MoveToDisplay(int index) = 0;
  virtual bool fullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual bool vsync() const = 0;
  /// Vsync on or off; false when the renderer cannot change it.
  virtual bool SetVsync(bool on) = 0;
};

}  // namespace rr
