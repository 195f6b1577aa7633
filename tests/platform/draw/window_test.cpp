// The desktop window, where a display (or SDL's offscreen video driver) is available: it
// opens at 1280 × 720, draws, paces its frames, switches to full screen at the largest mode
// and back. OpenOnDisplay takes only a driver that shows windows.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/draw/DrawFixture.h"
#include "platform/draw/Window.h"
#include "OptionalDependency.h"

using namespace rr;

TEST(Window, OpensDrawsAndTogglesFullScreen) {
#if defined(__SANITIZE_ADDRESS__)
  // SDL's offscreen video driver loads the EGL drivers, which keep allocations past exit that
  // the leak checker reports (from unloaded modules, not from this code).
  if (const char* d = SDL_getenv("SDL_VIDEODRIVER"); d && std::string(d) == "offscreen")
    GTEST_SKIP() << "EGL drivers leak at exit under the sanitizer";
#endif
  std::string error;
  auto win = Window::Open("rimrider test", error);
  if (!win) RIMRIDER_SKIP_WITHOUT("no display: " + error);
  EXPECT_EQ(win->width(), Window::kDefaultWidth);
  EXPECT_EQ(win->height(), Window::kDefaultHeight);
  {
    World w;
    w.Service<Graphics>().SetTarget(win.get());
    w.Service<PaletteState>().current = test::TestPalette();
    w.CreateObject("cam")->AddComponent<Camera>();
    w.CreateObject("s")->AddComponent<SpriteRenderer>()->shape = Shape::Square(4);
    w.Frame();
    EXPECT_EQ(test::ToRgb(win->PixelAt(640, 360)), test::ToRgb(test::TestPalette()[KeyGrey::Slot5]));
    win->Present();
    // Frames are held to the frame period even where vsync does not wait (the offscreen
    // driver's): pacing may catch up at most four frames, so six presents span one period.
    uint64_t start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 6; ++i) win->Present();
    double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    EXPECT_GE(seconds, win->framePeriod());
    EXPECT_FALSE(Screen::fullScreen());
    Screen::SetFullScreen(true);
    EXPECT_TRUE(Screen::fullScreen());
    SDL_DisplayMode largest;
    ASSERT_EQ(SDL_GetDisplayMode(0, 0, &largest), 0);
    if (largest.w > 0) {  // SDL's offscreen video driver reports no modes
      SDL_PumpEvents();
      EXPECT_EQ(win->width(), largest.w);
      EXPECT_EQ(win->height(), largest.h);
    }
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), Window::kDefaultWidth);
  }
}

TEST(Window, OnlyDriversThatShowWindowsAreADisplay) {
  for (const char* none : {"offscreen", "dummy", "evdev"}) EXPECT_FALSE(Window::DriverShowsWindows(none)) << none;
  for (const char* shows : {"x11", "wayland", "KMSDRM"}) EXPECT_TRUE(Window::DriverShowsWindows(shows)) << shows;
  if (const char* d = SDL_getenv("SDL_VIDEODRIVER"); d && std::string(d) == "offscreen") {
    std::string error;
    EXPECT_EQ(Window::OpenOnDisplay("rimrider test", error), nullptr);
    EXPECT_EQ(error, "SDL's video driver \"offscreen\" shows no window");
  }
}
