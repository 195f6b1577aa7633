// A small interface test bench: a World drawing into a 320×180 offscreen surface, a canvas
// laid out 1:1 in pixels (no scaling to the screen), and a pointer driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/draw/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/core/Input.h"
#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"
#include "platform/core/World.h"

namespace rr::test {

/// Input events queued by the test, delivered at the next frame.
class HandInput : public InputSource {
 public:
  std::vector<InputEvent> queued;
  void Poll(double, std::vector<InputEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
  void Move(Vector2 p) { queued.push_back({InputEvent::Kind::PointerMove, Key::Space, p}); }
  void Down(Vector2 p) { queued.push_back({InputEvent::Kind::PointerDown, Key::Space, p}); }
  void Up(Vector2 p) { queued.push_back({InputEvent::Kind::PointerUp, Key::Space, p}); }
};

class InterfaceFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  InterfaceFixture() : world(Options()) {
    target = OffscreenTarget::Create(kWidth, kHeight);
    world.Service<Graphics>().SetTarget(target.get());
    world.Service<PaletteState>().current = Palette::greys();
    world.SetInputSource(&input);
    canvas = NewCanvas("Canvas", 0);
  }

  static WorldOptions Options() {
    WorldOptions o;
    o.fixedFrameTime = 1.0f / 60.0f;
    return o;
  }

  Canvas* NewCanvas(const char* name, int order) {
    GameObject* g = world.CreateObject(name);
    auto* c = g->AddComponent<Canvas>();
    c->scaleWithScreenSize = false;
    c->sortingOrder = order;
    return c;
  }

  /// An element under `parent` with its lower-left corner at (x, y) canvas units from the
  /// parent's lower-left, w × h big.
  GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* g = world.CreateObject(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return g;
  }

  Image* Box(const char* name, GameObject* parent, float x, float y, float w, float h, Color c) {
    auto* img = Element(name, parent, x, y, w, h)->AddComponent<Image>();
    img->color = c;
    return img;
  }

  /// Screen pixel (top-left origin) of a canvas point (lower-left origin).
  static Vector2 Screen(float x, float y) { return {x, static_cast<float>(kHeight) - y}; }

  /// A full click (down and up in two frames) at a canvas point.
  void Click(float x, float y) {
    input.Down(Screen(x, y));
    world.Frame();
    input.Up(Screen(x, y));
    world.Frame();
  }

  Color Pixel(float x, float y) {
    Vector2 s = Screen(x, y);
    return target->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  std::unique_ptr<OffscreenTarget> target;  // outlives the World that draws into it
  HandInput input;
  World world;
  Canvas* canvas = nullptr;
};

inline bool Near(Color a, Color b, float tol = 2.5f / 255.0f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

}  // namespace rr::test
