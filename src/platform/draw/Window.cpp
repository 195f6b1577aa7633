#include "platform/draw/Window.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace rr {

namespace {
// Refresh rates outside this range are taken for a display that does not know its own.
constexpr int kLowestRefreshHz = 30, kHighestRefreshHz = 500;  // frames a second

// Seconds between two frames of `w`: its display's refresh period with vsync, the paced 60 a
// second otherwise.
double FramePeriodOf(SDL_Window* w, bool vsync) {
  SDL_DisplayMode mode;
  if (vsync && SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate >= kLowestRefreshHz &&
      mode.refresh_rate <= kHighestRefreshHz)
    return 1.0 / mode.refresh_rate;
  return Window::kPacedFrameSeconds;
}
// SDL's own order of the video drivers a Linux build has, Wayland left out.
constexpr const char* kDriversWithoutWayland = "x11,kmsdrm,offscreen,dummy";
}  // namespace

bool Window::DriverShowsWindows(const std::string& name) {
  // "offscreen" renders into memory, "dummy" nowhere, "evdev" is the dummy driver reading
  // input devices.
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

std::unique_ptr<Window> Window::OpenOnDisplay(const std::string& title, std::string& error) {
  // Wayland's client library says "XDG_RUNTIME_DIR is invalid or not set" on stderr when there
  // is no login session; with no Wayland display named and no runtime folder it could not connect
  // anyway, so SDL tries the other drivers in its usual order (a driver the user names is kept).
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") && (!runtime || !*runtime))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kDriversWithoutWayland);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::unique_ptr<Window> win;
  if (!driver || !DriverShowsWindows(driver))
    error = std::string("SDL's video driver \"") + (driver ? driver : "none") + "\" shows no window";
  else
    win = Open(title, error);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window, if any, holds its own reference
  return win;
}

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!w) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<Window> win(new Window());
  win->_window = w;
  // Gamepads are optional: without the subsystem the game is played with mouse, touch or keys.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
  win->Attach(r);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0) win->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  win->_framePeriod = FramePeriodOf(w, win->_vsync);
  win->_lastPresent = SDL_GetPerformanceCounter();
  return win;
}

Window::~Window() {
  for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Release();
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  if (!sdl() || SDL_GetRendererInfo(sdl(), &info) != 0) return "none";
  return info.name;
}

void Window::Present() {
  if (!sdl()) return;
  SDL_RenderPresent(sdl());
  // Vsync is a request the driver may ignore (offscreen drivers, virtual displays, some
  // compositors), and it does not wait while the window is hidden: whatever the present did,
  // hold the frame to its period so the game neither races nor burns a core. After a real
  // vsync wait the period is already over and this costs nothing.
  bool hidden = (SDL_GetWindowFlags(_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  double seconds = hidden ? kPacedFrameSeconds : _framePeriod;
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t frame = static_cast<uint64_t>(seconds * static_cast<double>(freq));
  uint64_t due = _lastPresent + frame;
  uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t waitFrom = now;
  if (now < due) {
    uint32_t ms = static_cast<uint32_t>((due - now) * 1000 / freq);
    if (ms > 1) SDL_Delay(ms - 1);
    while ((now = SDL_GetPerformanceCounter()) < due) {
    }
  }
  _lastPacingWait = static_cast<double>(now - waitFrom) / static_cast<double>(freq);
  // A long stall (a breakpoint, a dragged window) restarts the pacing instead of catching up.
  _lastPresent = now - due > 4 * frame ? now : due;
}

void Window::SetSystemCursorVisible(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

void Window::SetFullScreen(bool on) {
  if (on == _fullScreen || !_window) return;
  if (on) {
    int display = SDL_GetWindowDisplayIndex(_window);
    SDL_DisplayMode mode;
    // Modes are listed largest first.
    if (display >= 0 && SDL_GetNumDisplayModes(display) > 0 && SDL_GetDisplayMode(display, 0, &mode) == 0)
      SDL_SetWindowDisplayMode(_window, &mode);
    if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) != 0) {
      Log::Warning(std::string("Cannot switch to full screen: ") + SDL_GetError());
      return;
    }
  } else {
    SDL_SetWindowFullscreen(_window, 0);
    SDL_SetWindowSize(_window, kDefaultWidth, kDefaultHeight);
    SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  _fullScreen = on;
  _framePeriod = FramePeriodOf(_window, _vsync);  // full screen may change the display mode
}

bool Window::SetVsync(bool on) {
  if (on == _vsync) return true;
  if (!sdl() || SDL_RenderSetVSync(sdl(), on ? 1 : 0) != 0) {
    Log::Warning(std::string("Cannot switch vsync ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return false;
  }
  _vsync = on;
  _framePeriod = FramePeriodOf(_window, _vsync);
  return true;
}

std::vector<std::string> Window::Displays() const {
  std::vector<std::string> names;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    names.push_back(name && *name ? name : "Display " + std::to_string(i + 1));
  }
  return names;
}

int Window::CurrentDisplay() const {
  const int index = _window ? SDL_GetWindowDisplayIndex(_window) : -1;
  return index < 0 ? 0 : index;
}

bool Window::MoveToDisplay(int index) {
  if (!_window || index < 0 || index >= SDL_GetNumVideoDisplays()) return false;
  if (index == CurrentDisplay()) return true;
  // Full screen belongs to a display: leave it, move the window, and take it again there.
  const bool full = _fullScreen;
  if (full) SetFullScreen(false);
  SDL_SetWindowPosition(_window, static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(index)),
                        static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(index)));
  if (full) SetFullScreen(true);
  _framePeriod = FramePeriodOf(_window, _vsync);
  return SDL_GetWindowDisplayIndex(_window) == index;
}

namespace {
bool MapKey(SDL_Keycode k, Key& out) {
  // Letters and digits by their place in the alphabet (P and R are among the game's own keys).
  static constexpr Key kLetters[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                                     Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                                     Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
  if (k >= SDLK_a && k <= SDLK_z) {
    out = kLetters[k - SDLK_a];
    return true;
  }
  if (k >= SDLK_0 && k <= SDLK_9) {
    out = static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    return true;
  }
  switch (k) {
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F2: out = Key::F2; return true;
    case SDLK_F3: out = Key::F3; return true;
    case SDLK_F4: out = Key::F4; return true;
    case SDLK_F5: out = Key::F5; return true;
    case SDLK_F6: out = Key::F6; return true;
    case SDLK_F7: out = Key::F7; return true;
    case SDLK_F8: out = Key::F8; return true;
    case SDLK_F9: out = Key::F9; return true;
    case SDLK_F10: out = Key::F10; return true;
    case SDLK_F11: out = Key::F11; return true;
    case SDLK_F12: out = Key::F12; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_DELETE: out = Key::Delete; return true;
    case SDLK_INSERT: out = Key::Insert; return true;
    case SDLK_HOME: out = Key::Home; return true;
    case SDLK_END: out = Key::End; return true;
    case SDLK_PAGEUP: out = Key::PageUp; return true;
    case SDLK_PAGEDOWN: out = Key::PageDown; return true;
    case SDLK_LSHIFT: out = Key::LeftShift; return true;
    case SDLK_RSHIFT: out = Key::RightShift; return true;
    case SDLK_LCTRL: out = Key::LeftCtrl; return true;
    case SDLK_RCTRL: out = Key::RightCtrl; return true;
    case SDLK_LALT: out = Key::LeftAlt; return true;
    case SDLK_RALT: out = Key::RightAlt; return true;
    case SDLK_COMMA: out = Key::Comma; return true;
    case SDLK_PERIOD: out = Key::Period; return true;
    case SDLK_SLASH: out = Key::Slash; return true;
    case SDLK_SEMICOLON: out = Key::Semicolon; return true;
    case SDLK_QUOTE: out = Key::Quote; return true;
    case SDLK_LEFTBRACKET: out = Key::LeftBracket; return true;
    case SDLK_RIGHTBRACKET: out = Key::RightBracket; return true;
    case SDLK_BACKSLASH: out = Key::Backslash; return true;
    case SDLK_MINUS: out = Key::Minus; return true;
    case SDLK_EQUALS: out = Key::Equals; return true;
    case SDLK_BACKQUOTE: out = Key::Backquote; return true;
    default: return false;
  }
}
}  // namespace

void Window::Poll(double /*realTime*/, std::vector<InputEvent>& out) {
  // Pointer positions in output pixels (they differ from window points on high-density screens).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  float sx = static_cast<float>(width()) / static_cast<float>(ww > 0 ? ww : 1);
  float sy = static_cast<float>(height()) / static_cast<float>(wh > 0 ? wh : 1);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent ie;
    switch (e.type) {
      case SDL_QUIT: _quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        ie.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        ie.position = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
        out.push_back(ie);
        break;
      // Touch needs no case of its own: SDL reports a finger as the left mouse button too.
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_IsGameController(e.cdevice.which)) {
          if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) _pads.push_back(pad);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < _pads.size(); ++i) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_pads[i])) == e.cdevice.which) {
            SDL_GameControllerClose(_pads[i]);
            _pads.erase(_pads.begin() + static_cast<std::ptrdiff_t>(i));
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
          ie.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
          out.push_back(ie);
          break;
        }
        // The d-pad steps like the arrow keys (the map's cursor, menus).
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: ie.key = Key::Left; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: ie.key = Key::Right; break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: ie.key = Key::Up; break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: ie.key = Key::Down; break;
          case SDL_CONTROLLER_BUTTON_START: ie.key = Key::P; break;  // pauses as P does
          default: continue;
        }
        ie.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.push_back(ie);
        break;
      case SDL_MOUSEMOTION:
        ie.kind = InputEvent::Kind::PointerMove;
        ie.position = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
        out.push_back(ie);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (MapKey(e.key.keysym.sym, ie.key)) {
          ie.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
          out.push_back(ie);
        }
        break;
      case SDL_TEXTINPUT:
        ie.kind = InputEvent::Kind::Text;
        ie.text = e.text.text;
        out.push_back(ie);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          ie.kind = InputEvent::Kind::FocusLost;
          out.push_back(ie);
        }
        break;
      default: break;
    }
  }
}

void Window::PumpEvents() {
  std::vector<InputEvent> ignored;
  Poll(0, ignored);
}

}  // namespace rr
