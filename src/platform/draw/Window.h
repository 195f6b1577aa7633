// Window: the game's desktop window: its back buffer is a render target (accelerated SDL
// renderer with vsync when the system has one, SDL's software renderer otherwise), its event
// pump an input source (pointer, keys; closing the window asks the game to quit). It toggles
// between a resizable 1280×720 window and full screen at the display's largest mode, and
// holds every frame to at least the display's refresh period (60 a second when unknown), so a
// driver that ignores vsync never makes the game race. It is the game's DisplayControl: the
// options page moves it between displays and switches vsync.
//
// Opening fails (nullptr and a reason) when there is no display; the executable then runs
// headless on an offscreen target. SDL's offscreen and dummy video drivers open windows no one
// can see: OpenOnDisplay counts them as no display, Open (for tests) takes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/draw/DisplayControl.h"
#include "platform/draw/RenderTarget.h"

struct SDL_Window;
struct _SDL_GameController;

namespace rr {

class Window final : public RenderTarget, public InputSource, public DisplayControl {
 public:
  static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;  // pixels
  static constexpr double kPacedFrameSeconds = 1.0 / 60.0;           // seconds, refresh rate unknown

  /// Opens a window (initialises SDL's video); nullptr and `error` if it cannot.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error,
                                      int width = kDefaultWidth, int height = kDefaultHeight);
  /// Opens a window a person can see: like Open, but a video driver that shows nothing
  /// ("offscreen", "dummy", "evdev") fails too, with `error` naming it.
  static std::unique_ptr<Window> OpenOnDisplay(const std::string& title, std::string& error);
  /// Whether SDL's video driver `name` puts windows on a screen.
  static bool DriverShowsWindows(const std::string& name);
  ~Window() override;

  /// Shows the frame; waits out the rest of the frame period if vsync has not already.
  void Present() override;
  /// Seconds the last Present waited to hold the frame to its period (a driver's own vsync
  /// wait inside the present is not told apart).
  double lastPacingWait() const { return _lastPacingWait; }
  bool fullScreen() const override { return _fullScreen; }
  void SetFullScreen(bool on) override;
  void SetSystemCursorVisible(bool on) override;
  bool vsync() const override { return _vsync; }
  bool SetVsync(bool on) override;
  std::vector<std::string> Displays() const override;
  int CurrentDisplay() const override;
  bool MoveToDisplay(int index) override;
  /// Name of the SDL renderer in use ("opengl", "software", ...).
  std::string rendererName() const;
  /// Shortest time between two frames, seconds: the display's refresh period, or
  /// kPacedFrameSeconds when the display does not say.
  double framePeriod() const { return _framePeriod; }

  /// Reads the window's events: pointer and keys become input events; closing sets
  /// quitRequested.
  void Poll(double realTime, std::vector<InputEvent>& out) override;
  /// Reads events and drops the input (when another source drives the game).
  void PumpEvents();
  bool quitRequested() const { return _quit; }

 private:
  Window() = default;
  SDL_Window* _window = nullptr;
  bool _vsync = false;
  bool _fullScreen = false;
  bool _quit = false;
  uint64_t _lastPresent = 0;
  double _lastPacingWait = 0;  // seconds
  double _framePeriod = kPacedFrameSeconds;
  std::vector<_SDL_GameController*> _pads;  // every connected gamepad; its south button is the one button
};

}  // namespace rr
