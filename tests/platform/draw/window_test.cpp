// The desktop window, where a display (or SDL's offscreen video driver) is available: it
// opens at 1280 × 720, draws, switches to full screen at the largest mode and back.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/draw/DrawFixture.h"
#include "platform/draw/Window.h"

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
  if (!win) GTEST_SKIP() << "no display: " << error;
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
