// The pixel-perfect camera: pixels per unit, world ↔ screen ↔ viewport conversion at several
// zooms, tilts and rig offsets, and which camera draws.
#include <gtest/gtest.h>

#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/core/World.h"

using namespace rr;

TEST(Camera, PixelsPerUnitIsSixteenTimesZoomTimesScaleRounded) {
  struct Case {
    float zoom, scale;
    int ppu;
  };
  const Case cases[] = {{1, 1, 16}, {1.5f, 1, 24}, {1, 1.45f, 23}, {2, 1, 32}, {0.5f, 1, 8},
                        {1.03f, 1, 16}, {1.1f, 1.1f, 19}, {0.01f, 1, 1}, {0, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(Camera::PixelsPerUnit(c.zoom, c.scale), c.ppu) << c.zoom << " × " << c.scale;
}

TEST(Camera, WorldScreenViewportRoundTripsAtSeveralZoomsTiltsAndOffsets) {
  World w;  // no target: the default 1280 × 720 screen
  GameObject* rig = w.CreateObject("Rig");
  GameObject* camObj = w.CreateObject("Camera", rig);
  Camera* cam = camObj->AddComponent<Camera>();
  const float zooms[] = {0.5f, 1.0f, 1.45f, 2.0f, 3.7f};
  const float tilts[] = {0.0f, 17.0f, -90.0f};
  const Vector2 points[] = {{0, 0}, {3.25f, -1.5f}, {-30, 12}, {0.01f, 100}};
  for (float zoom : zooms)
    for (float tilt : tilts) {
      cam->SetZoom(zoom);
      rig->transform().SetPosition({4, -2, -100});
      rig->transform().SetLocalEulerAngles({0, 0, tilt});
      camObj->transform().SetLocalPosition({1.5f, 0.5f, 0});  // offset under the rig
      for (Vector2 p : points) {
        Vector3 s = cam->WorldToScreenPoint(Vector3(p));
        Vector3 back = cam->ScreenToWorldPoint(s);
        float tol = 1e-4f * std::max(1.0f, p.magnitude());
        EXPECT_NEAR(back.x, p.x, tol) << "zoom " << zoom << " tilt " << tilt;
        EXPECT_NEAR(back.y, p.y, tol) << "zoom " << zoom << " tilt " << tilt;
        Vector3 v = cam->WorldToViewportPoint(Vector3(p));
        Vector3 vb = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(vb.x, p.x, tol);
        EXPECT_NEAR(vb.y, p.y, tol);
      }
      // The camera's own position is the screen centre, at any zoom and tilt.
      Vector3 centre = cam->WorldToScreenPoint(camObj->transform().position());
      EXPECT_NEAR(centre.x, 640, 1e-3f);
      EXPECT_NEAR(centre.y, 360, 1e-3f);
    }
}

TEST(Camera, ScreenIsTopLeftPixelsAndViewportIsBottomLeftUnits) {
  World w;
  GameObject* camObj = w.CreateObject("Camera");
  camObj->transform().SetPosition({10, 5, -100});
  Camera* cam = camObj->AddComponent<Camera>();
  cam->SetZoom(2);  // 32 pixels per unit: the screen is 40 × 22.5 units
  Vector3 s = cam->WorldToScreenPoint({11, 6, 0});
  EXPECT_NEAR(s.x, 640 + 32, 1e-3f);
  EXPECT_NEAR(s.y, 360 - 32, 1e-3f);  // up in the world is up on the screen
  Vector3 lowerLeft = cam->ViewportToWorldPoint({0, 0, 0});
  Vector3 upperRight = cam->ViewportToWorldPoint({1, 1, 0});
  EXPECT_NEAR(lowerLeft.x, -10, 1e-3f);
  EXPECT_NEAR(lowerLeft.y, 5 - 11.25f, 1e-3f);
  EXPECT_NEAR(upperRight.x, 30, 1e-3f);
  EXPECT_NEAR(upperRight.y, 5 + 11.25f, 1e-3f);

  // A tilted view sees a larger axis-aligned box; visibility follows it.
  Bounds2 flat = cam->viewBounds();
  camObj->transform().SetLocalEulerAngles({0, 0, 45});
  Bounds2 tilted = cam->viewBounds();
  EXPECT_GT(tilted.max.y - tilted.min.y, flat.max.y - flat.min.y);
  Bounds2 box;
  box.Encapsulate({30.5f, 5});
  box.Encapsulate({31, 6});
  EXPECT_TRUE(cam->IsVisible(box));  // just past the right edge, but inside the tilted box
  camObj->transform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_FALSE(cam->IsVisible(box));
}

TEST(Camera, MainCameraIsTheEnabledOneWithTheHighestDepth) {
  World w;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = w.CreateObject("a")->AddComponent<Camera>();
  Camera* b = w.CreateObject("b")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);  // ties: the first
  b->depth = 1;
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  w.Destroy(&a->gameObject());
  w.Frame();
  EXPECT_EQ(Camera::main(), nullptr);
}
