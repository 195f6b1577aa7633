// A small drawing test bench: a World drawing into a 320×180 offscreen surface through a
// camera at the origin (16 pixels per unit unless a test zooms), a palette with six distinct
// colours, and pixel probes in world coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SortingLayers.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/core/World.h"

namespace rr::test {

/// A palette whose six colours differ from each other and from every key grey.
inline Palette TestPalette() {
  return Palette::FromColors({Color::FromHex(0x102030), Color::FromHex(0x20C0F0), Color::FromHex(0x8040C0),
                              Color::FromHex(0xF04060), Color::FromHex(0xF0E0B0), Color::FromHex(0xFFC020)});
}

/// 8-bit RGB of a colour (what a probe compares).
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
inline Rgb ToRgb(Color c) {
  auto q = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b)};
}
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class DrawFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  DrawFixture() : world(Options()) {
    SortingLayers::Reset();
    target = OffscreenTarget::Create(kWidth, kHeight);
    world.Service<Graphics>().SetTarget(target.get());
    world.Service<PaletteState>().current = TestPalette();
    GameObject* c = world.CreateObject("Main Camera");
    c->transform().SetPosition({0, 0, -10});
    camera = c->AddComponent<Camera>();
  }
  ~DrawFixture() override { SortingLayers::Reset(); }

  static WorldOptions Options() {
    WorldOptions o;
    o.fixedFrameTime = 1.0f / 60.0f;
    o.seed = 7;
    return o;
  }

  SpriteRenderer* AddShape(const char* name, Vector2 at, Shape shape, KeyGrey grey, GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    g->transform().SetPosition(Vector3(at));
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = std::move(shape);
    s->color = KeyColor(grey);
    return s;
  }

  /// The drawn colour at a world point (after the last frame).
  Rgb At(Vector2 worldPoint) {
    Vector3 s = camera->WorldToScreenPoint(Vector3(worldPoint));
    return ToRgb(target->PixelAt(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))));
  }
  Rgb Slot(KeyGrey k) const { return ToRgb(TestPalette()[k]); }

  std::unique_ptr<OffscreenTarget> target;  // outlives the World that draws into it
  World world;
  Camera* camera = nullptr;
};

}  // namespace rr::test
