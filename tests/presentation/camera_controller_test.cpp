// The camera controller at a fixed frame time: the pixel-perfect zoom, the punch scale and its
// snap, the tilt, the follow of each mode, the hit nudge and hit-stop outcomes, the dash shake,
// the offsets, the map drag and the authored file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "enemies/HealthTestKit.h"
#include "fight/ZoomCamera.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerHP.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"
#include "presentation/CameraController.h"

namespace rr::test {
namespace {

constexpr float kDt = 0.0625f;  // a frame, seconds: powers of two keep the sums exact

// With start and update empty, the ship stays where a test puts it and keeps the normalizedSpeed
// the test writes. The controller reads the dash through DashState, which here just returns the
// flag.
struct ShipMovement : PlayerMovement, DashState {
  bool dashing = false;
  void OnStart() override {}
  void OnUpdate() override {}
  void Ability(bool, bool, bool) override {}
  bool IsDashing() const override { return dashing; }
  bool DashStartedThisFrame() const override { return false; }
  float LockedNormalizedSpeed() const override { return 0; }
  float DashAttackSpeed() const override { return 0; }
};

// Stands for the map in Overworld mode: the fields answer the controller's questions, and
// centreShown records the last thing it asked for.
struct MapStandIn : Component, MapScrollSource {
  bool canScroll = true, levelTwoUncompleted = false, centreShown = false;
  int screen = 0;
  void OnCreate() override { RegisterAs<MapScrollSource>(); }
  bool CanScroll() const override { return canScroll; }
  int CurrentScreen() const override { return screen; }
  bool LevelTwoUncompleted() const override { return levelTwoUncompleted; }
  void ShowCentreButton(bool shown) override { centreShown = shown; }
};

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() : world(FixedFrames(kDt)) {}

  /// The rig at (0, 0, -100) with its camera; `setup` runs before the first frame.
  template <class F>
  void Build(CameraType type, F&& setup) {
    // The game state source and the tagged ship exist before the rig wakes, so the controller can
    // find both when it starts.
    flow = world.CreateObject("GameManager")->AddComponent<FlowStandIn>();
    ship = world.CreateObject("Player");
    ship->SetTag("Player");
    movement = ship->AddComponent<ShipMovement>();
    rig = world.CreateObject("Camera Rig");
    rig->transform().SetPosition({0, 0, CameraController::RIG_Z});
    // Kept inactive until the camera child, the plain numbers and the test's own setup are in
    // place; activating the rig earlier would start the controller on its defaults.
    rig->SetActive(false);
    camera = world.CreateObject("Main Camera", rig)->AddComponent<Camera>();
    cam = rig->AddComponent<CameraController>();
    cam->cameraType = type;
    // Plain numbers, independent of the authored file.
    cam->moveSpeedCurve = AnimationCurve::Linear({{0, 0}, {1, 1}});
    // The reach is this curve times distanceToPlayer: 0.5 × 2 = 1 unit at rest and 1 × 2 = 2 units
    // at full speed. The follow rate likewise runs from 2 to 6.
    cam->playerFollowCurve = AnimationCurve::Linear({{0, 0.5f}, {1, 1}});
    cam->distanceToPlayer = 2;
    cam->moveSpeedBase = 2;
    cam->moveSpeedMax = 6;
    setup();
    rig->SetActive(true);
    world.Frame();
  }
  void Build(CameraType type = CameraType::Combat) {
    Build(type, [] {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  Vector3 RigAt() const { return rig->transform().position(); }

  World world;
  FlowStandIn* flow = nullptr;
  GameObject* ship = nullptr;
  ShipMovement* movement = nullptr;
  GameObject* rig = nullptr;
  Camera* camera = nullptr;
  CameraController* cam = nullptr;
};

// The camera gets 16 × zoom × scale, rounded to the nearest whole number: 16 × 1.45 = 23.2 gives
// 23, and 16 × 0.5 × 1.1 = 8.8 gives 9. Whole pixels per unit keep the sprites on the pixel grid.
TEST_F(CameraControllerTest, PixelsPerUnitFollowTheZoomAndThePunchScale) {
  Build();
  struct Case {
    float zoom, scale;
    int ppu;
  };
  for (Case c : {Case{1.5f, 1, 24}, Case{1, 1.45f, 23}, Case{1, 1, 16}, Case{0.5f, 1.1f, 9}}) {
    cam->zoom = c.zoom;
    cam->SetTargetScale(c.scale);
    // The scale eases over several frames before it snaps. The limit of 60 makes a scale that
    // never arrives fail the assertion instead of looping forever.
    for (int i = 0; i < 60 && cam->scale() != c.scale; ++i) world.Frame();
    ASSERT_EQ(cam->scale(), c.scale);
    world.Frame();  // the camera is set at the start of the controller's frame
    EXPECT_EQ(camera->pixelsPerUnit, c.ppu) << c.zoom << " x " << c.scale;
  }
}

TEST_F(CameraControllerTest, PunchScaleEasesAndSnapsWithinFiveHundredths) {
  Build();
  cam->SetTargetScale(2);
  world.Frame();
  EXPECT_FLOAT_EQ(cam->scale(), 1.75f);  // lerp(1, 2, 0.0625 × 12)
  cam->SetTargetScale(1.03f);
  // Runs until the scale is exactly 1.03, so that the next target is only 0.03 away and inside the
  // snap distance.
  for (int i = 0; i < 60 && cam->scale() != 1.03f; ++i) world.Frame();
  cam->SetTargetScale(1);
  world.Frame();
  EXPECT_EQ(cam->scale(), 1.0f);  // 0.03 off: snapped at once

  // A timed target falls back to 1 after its scaled seconds.
  cam->SetTargetScale(1.5f, 0.25f);
  // Three frames are 0.1875 s, still short of 0.25; the fourth reaches it and the target drops
  // back.
  Frames(3);
  EXPECT_EQ(cam->scaleTarget(), 1.5f);
  Frames(1);
  EXPECT_EQ(cam->scaleTarget(), 1.0f);
}

TEST_F(CameraControllerTest, TiltEasesThereAndBackTheShortWay) {
  Build();
  // The tilt is held for 0.125 s, two frames, and then its target returns to 0 by itself.
  cam->SetRotation(20, 0.125f);
  world.Frame();
  EXPECT_FLOAT_EQ(rig->transform().eulerAngles().z, 17.5f);  // lerp(0, 20, 0.0625 × 14)
  Frames(20);
  EXPECT_NEAR(Mathf::DeltaAngle(0, rig->transform().eulerAngles().z), 0, 0.06f);

  // A negative tilt is reached going down, never round through 180.
  cam->SetRotation(-10, 10);
  for (int i = 0; i < 20; ++i) {
    world.Frame();
    // Euler angles may be reported as 350 instead of -10. DeltaAngle brings them to the signed
    // short way, so the bounds below also catch a turn through 180.
    float z = Mathf::DeltaAngle(0, rig->transform().eulerAngles().z);
    EXPECT_LE(z, 0.06f);
    EXPECT_GE(z, -10.01f);
  }
  EXPECT_NEAR(Mathf::DeltaAngle(0, rig->transform().eulerAngles().z), -10, 0.06f);
}

TEST_F(CameraControllerTest, CombatFollowsTheShipWithinItsReach) {
  Build();
  ship->transform().SetPosition({10, 0, 0});
  world.Frame();
  // Speed 0: reach 0.5 × 2 = 1 unit, rate 2/s, factor 0.125.
  EXPECT_FLOAT_EQ(RigAt().x, 0.125f);
  EXPECT_FLOAT_EQ(RigAt().z, -100);
  // Each frame closes an eighth of the remaining gap, so after 200 frames the rig is practically
  // at its reach of 1, though the ship is 10 units out.
  Frames(200);
  EXPECT_NEAR(RigAt().x, 1, 1e-4f);
  // The faster rate gives a factor of 6 × 0.0625 = 0.375 on the 1 unit still missing to the new
  // reach.
  movement->normalizedSpeed = 1;  // reach 2, rate 6
  world.Frame();
  EXPECT_NEAR(RigAt().x, 1 + 0.375f, 1e-4f);

  // Not while the fight is decided.
  flow->state = GameState::Inactive;
  // The ship is still out of the rig's reach, so only the state of the fight can keep the rig in
  // place.
  Vector3 held = RigAt();
  Frames(5);
  EXPECT_EQ(RigAt(), held);
}

TEST_F(CameraControllerTest, ADashHoldsTheRigAndFadesInTheDashingBackdrop) {
  SpriteRenderer* backdrop = nullptr;
  Build(CameraType::Combat, [&] {
    backdrop = world.CreateObject("Dashing Background", rig)->AddComponent<SpriteRenderer>();
    // Starts invisible, so the first frame's fade can be checked as an exact number.
    backdrop->color.a = 0;
    cam->dashingBackground = backdrop;
  });
  ship->transform().SetPosition({10, 0, 0});
  movement->dashing = true;
  cam->DashStart();
  EXPECT_TRUE(Tweens::IsTweening(CameraController::DASH_SHAKE_ID));
  EXPECT_EQ(cam->scaleTarget(), cam->dashTargetScale);
  world.Frame();
  EXPECT_FLOAT_EQ(backdrop->color.a, 0.625f);  // lerp(0, 1, 0.0625 × 10)
  cam->DashShake();  // already shaking: nothing new
  // Five frames have passed since the dash began. Following would have moved the rig by 1 -
  // 0.875^5, about 0.49 units, well beyond the 0.2 allowed for the shake.
  Frames(4);
  EXPECT_NEAR(RigAt().x, 0, 0.2f);  // only the shake moves it
  movement->dashing = false;
  cam->DashStop();
  EXPECT_FALSE(Tweens::IsTweening(CameraController::DASH_SHAKE_ID));
  EXPECT_EQ(cam->scaleTarget(), 1.0f);
  world.Frame();
  EXPECT_LT(backdrop->color.a, 0.625f);
}

TEST_F(CameraControllerTest, AHitNudgesTheRigForAFrameAndStopsTimeForHalfASecond) {
  Build();
  cam->PlayerTookDamage({6, 8, 0});
  // The nudge points from the origin to the hit and is limited to 4 units: (6, 8) is 10 long, so
  // it is scaled by 0.4 to (2.4, 3.2).
  EXPECT_EQ(cam->additionalMovement(), Vector3(2.4f, 3.2f, 0));
  EXPECT_EQ(cam->scaleTarget(), CameraController::HIT_SCALE);
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.1f);
  const Vector3 before = RigAt();
  world.Frame();
  // The nudge, barely decayed in slow motion (2.4 × 0.925), give or take the hit's shake.
  EXPECT_NEAR(RigAt().x - before.x, 2.22f, 0.26f);
  // The nudge is spent after one frame, or the rig would go on drifting away from the ship.
  EXPECT_EQ(cam->additionalMovement(), Vector3());
  // The stop is counted in real time. In scaled time at 0.1, half a second would take 80 frames
  // instead of 8.
  Frames(6);  // 0.4375 s of real time
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.1f);
  world.Frame();  // 0.5 s
  EXPECT_EQ(world.time().timeScale, 1.0f);
  // A hit far out is nudged by 4 units at most, a near one by itself.
  cam->PlayerTookDamage({0, -1, 0});
  // Only 1 unit long, so it stays below the limit and is used unchanged.
  EXPECT_EQ(cam->additionalMovement(), Vector3(0, -1, 0));
}

TEST_F(CameraControllerTest, AHitStopEndsByTheStateOfTheFight) {
  // `before` is the time scale when the stop begins, `after` the one it leaves behind. Time runs
  // again in most cases, stays at 0 when the fight is over with no hp and no revival, and is not
  // touched while paused, where the 0.1 remains.
  struct Case {
    GameState state;
    int hp;
    bool revived;
    float before, after;
  };
  Build();
  auto* hp = ship->AddComponent<PlayerHP>();
  world.Frame();
  for (Case c : {Case{GameState::Active, 2, false, 1, 1}, Case{GameState::Inactive, 2, false, 1, 1},
                 Case{GameState::Inactive, 0, false, 0, 0}, Case{GameState::Inactive, 0, true, 1, 1},
                 Case{GameState::Paused, 2, false, 0, 0.1f}}) {
    flow->state = c.state;
    hp->hp = c.hp;
    // The ship counts as revived from here on, so the case without a revival has to come earlier
    // in the list. The guard avoids a second Revive.
    if (c.revived && !hp->HasRevived()) {
      hp->Revive();
      // Written again after Revive, so the case really runs with its own hp.
      hp->hp = c.hp;
    }
    world.time().timeScale = c.before;
    // Two frames of real time, which is why the outcome is read after exactly two.
    cam->Freeze(0.125f);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.1f);
    Frames(2);
    EXPECT_FLOAT_EQ(world.time().timeScale, c.after) << static_cast<int>(c.state) << " hp " << c.hp;
  }
}

// Goes through the real senders, PlayerHP and ZoomCamera, instead of calling the controller, so it
// checks that they find it and pass on the right values.
TEST_F(CameraControllerTest, TheShipAndTheZoomMoveReachTheController) {
  Build();
  ship->transform().SetPosition({0, -5, 0});
  auto* hp = ship->AddComponent<PlayerHP>();
  world.Frame();
  ASSERT_TRUE(hp->TakeDamage(1));
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.1f);
  // The ship stands 5 units below the origin, so its own position gives the direction of the nudge
  // and the limit cuts it to 4.
  EXPECT_EQ(cam->additionalMovement(), Vector3(0, -4, 0));
  EXPECT_EQ(cam->scaleTarget(), CameraController::HIT_SCALE);
  Frames(8);  // the hit-stop is over and the punch has fallen back
  EXPECT_EQ(world.time().timeScale, 1.0f);

  auto* zoom = world.CreateObject("ZoomCamera")->AddComponent<ZoomCamera>();
  zoom->zoomTo = 1.5f;
  zoom->timeToZoom = 0.5f;
  Frames(4);  // 0.25 s: on its way
  EXPECT_GT(cam->zoom, 1.0f);
  EXPECT_LT(cam->zoom, 1.5f);
  EXPECT_TRUE(Tweens::IsTweening(ZoomCamera::ANIMATION_ID));
  Frames(20);
  EXPECT_EQ(cam->zoom, 1.5f);
  EXPECT_EQ(camera->pixelsPerUnit, 24);
  EXPECT_EQ(world.FindObject("ZoomCamera"), nullptr);  // the move removes itself when done
}

TEST_F(CameraControllerTest, ABossBarBurstPunchesAndTiltsForATenthOfASecond) {
  Build();
  cam->scaleShakeCurve = AnimationCurve::Linear({{0, 1}, {0.5f, 1.5f}});
  cam->rotationShakeCurve = AnimationCurve::Linear({{0, 0}, {0.5f, 9}});
  // The argument is the point at which both curves are read: at 0.25, halfway along, the scale is
  // 1.25 and the tilt 4.5. The tilt also gets a random part of up to 1.5 either way, hence the
  // range.
  cam->BossHpBurst(0.25f);
  EXPECT_FLOAT_EQ(cam->scaleTarget(), 1.25f);
  EXPECT_GE(cam->rotationTarget(), 4.5f - 1.5f);
  EXPECT_LE(cam->rotationTarget(), 4.5f + 1.5f);
  world.Frame();  // 0.0625 s
  EXPECT_GT(cam->scale(), 1.0f);
  EXPECT_FLOAT_EQ(cam->scaleTarget(), 1.25f);
  Frames(1);  // 0.125 s: past the tenth
  EXPECT_EQ(cam->scaleTarget(), 1.0f);
  EXPECT_EQ(cam->rotationTarget(), 0.0f);
}

TEST_F(CameraControllerTest, TargetModeGlidesInXAndY) {
  Build();
  GameObject* end = world.CreateObject("End");
  end->transform().SetPosition({8, -4, 3});
  // Speed 4 gives a factor of 4 × 0.0625 = 0.25, so the first frame covers a quarter of (8, -4).
  // The rig keeps its own z of -100 and ignores the target's 3, since it must stay in front of the
  // scene.
  cam->targetSpeed = 4;
  cam->SetTargetMode(end);
  world.Frame();
  EXPECT_EQ(RigAt(), Vector3(2, -1, -100));
  cam->SetCombatMode();
  EXPECT_EQ(cam->cameraType, CameraType::Combat);
}

TEST_F(CameraControllerTest, TheLoadingModeJittersAroundTheOrigin) {
  Build(CameraType::LevelLoadSequence);
  cam->levelLoadingRandomness = {0.5f, 0.25f};
  Vector3 last = RigAt();
  int moved = 0;
  for (int i = 0; i < 30; ++i) {
    world.Frame();
    Vector3 p = RigAt();
    EXPECT_LE(std::fabs(p.x), 0.5f);
    EXPECT_LE(std::fabs(p.y), 0.25f);
    // The loading mode holds the rig at a depth of its own, 10 units nearer than RIG_Z.
    EXPECT_EQ(p.z, -90);
    // Counts the frames in which the position changed; all 30 must, so a new random point is drawn
    // every frame.
    moved += p == last ? 0 : 1;
    last = p;
  }
  EXPECT_EQ(moved, 30);
}

TEST_F(CameraControllerTest, OffsetsAnimateByDistanceAndReturn) {
  // The offset set before the start becomes the home that ReturnOffset goes back to.
  Build(CameraType::Combat, [&] { cam->cameraOffset = {1, 0}; });
  EXPECT_EQ(camera->transform().localPosition(), Vector3(1, 0, 0));
  cam->ApplyOffset({5, 0});  // 4 units: 1 s
  EXPECT_TRUE(Tweens::IsTweening(CameraController::OFFSET_ANIMATION_ID));
  cam->Shake();  // the camera is animating: no shake on top
  EXPECT_FALSE(Tweens::IsTweeningTarget(rig));
  // Sixteen frames are the full second of the move, so the camera is free again and the next Shake
  // takes hold.
  Frames(16);
  cam->Shake();
  EXPECT_TRUE(Tweens::IsTweeningTarget(rig));
  EXPECT_EQ(cam->cameraOffset, Vector2(5, 0));
  world.Frame();
  EXPECT_EQ(camera->transform().localPosition(), Vector3(5, 0, 0));
  cam->ReturnOffset();
  // The way back is also 4 units, 1 s, and one frame more lets the tween finish and be removed.
  Frames(17);
  EXPECT_EQ(cam->cameraOffset, Vector2(1, 0));
  cam->ReturnOffset();  // already home: nothing starts
  EXPECT_FALSE(Tweens::IsTweening(CameraController::OFFSET_ANIMATION_ID));
  cam->ModuleSelectCamera(1.2f, {0, 2});
  // The offset takes its new value at once, without waiting for an animation.
  EXPECT_EQ(cam->cameraOffset, Vector2(0, 2));
  EXPECT_EQ(cam->scaleTarget(), 1.2f);
}

TEST_F(CameraControllerTest, TheMapDragsOnlyOnceLevelTwoIsCompleted) {
  MapStandIn* map = nullptr;
  Build(CameraType::Overworld, [&] {
    map = world.CreateObject("Map")->AddComponent<MapStandIn>();
    // Turns on dragging by touch; minX and maxX then limit how far the rig can go.
    cam->mobilePlatform = true;
    cam->minX = -3;
    cam->maxX = 3;
  });
  const Vector3 start = RigAt();
  // A drag takes two frames: the first reports the touch at its starting point, the second the
  // move with its delta.
  auto drag = [&](Vector2 from, Vector2 to) {
    cam->SetTouches({{CameraTouch::Phase::Began, from, {}}});
    world.Frame();
    cam->SetTouches({{CameraTouch::Phase::Moved, to, to - from}});
    world.Frame();
  };
  map->levelTwoUncompleted = true;
  // The map is locked, so the same drag that works below neither moves the rig nor changes its
  // state.
  drag({640, 360}, {640 - 32, 360});
  EXPECT_EQ(RigAt(), start);
  EXPECT_EQ(cam->cameraState(), CameraState::Following);

  map->levelTwoUncompleted = false;
  drag({640, 360}, {640 - 32, 360});  // 2 units left at 16 px per unit: the map point follows
  EXPECT_FLOAT_EQ(RigAt().x, start.x + 2);
  EXPECT_EQ(cam->cameraState(), CameraState::Dragging);
  EXPECT_TRUE(map->centreShown);
  // 320 pixels would be 20 units, far past the limit.
  drag({640, 360}, {640 - 320, 360});  // clamped at maxX
  EXPECT_FLOAT_EQ(RigAt().x, 3);
  const Vector3 held = RigAt();
  // A single pixel counts as a trembling finger, not as a drag.
  drag({640, 360}, {641, 360});  // below the threshold
  EXPECT_EQ(RigAt(), held);
  Frames(3);  // dragged: no touch, no follow
  EXPECT_EQ(RigAt(), held);
  // The only way back from Dragging here: it hides the centre button and lets the rig follow again
  // from the next frame.
  cam->SetStateFollowing();
  EXPECT_FALSE(map->centreShown);
  world.Frame();
  EXPECT_LT(RigAt().x, held.x);  // back towards the cursor at the origin
}

TEST_F(CameraControllerTest, ViewportPointsSpanTheBoundsTakenAtStart) {
  Build();
  // 1280 × 720 pixels at 16 per unit around (0, 0): 80 × 45 units.
  EXPECT_EQ(cam->ViewportToWorldPoint({0, 0, 0}), Vector3(-40, -22.5f, 0));
  // x = 0.5 is the middle and y = 1 the top edge. The z of 7 is dropped and the result lies at 0.
  EXPECT_EQ(cam->ViewportToWorldPoint({0.5f, 1, 7}), Vector3(0, 22.5f, 0));
}

TEST_F(CameraControllerTest, ASecondControllerRemovesItsOwnObject) {
  Build();
  GameObject* other = world.CreateObject("Second Rig");
  world.CreateObject("Camera", other)->AddComponent<Camera>();
  other->AddComponent<CameraController>();
  // During this frame the second controller finds the first one in place and removes its whole
  // object.
  world.Frame();
  EXPECT_EQ(world.Find<CameraController>(), cam);
  // Both interfaces must still lead to the first controller, so the hits and zooms of other
  // objects do not end at a removed one. The casts give the matching base pointer for the
  // comparison.
  EXPECT_EQ(world.Find<CameraHitShakes>(), static_cast<CameraHitShakes*>(cam));
  EXPECT_EQ(world.Find<CameraControl>(), static_cast<CameraControl*>(cam));
  EXPECT_EQ(world.FindObject("Second Rig"), nullptr);
}

TEST(CameraControllerFile, AuthoredFileLoadsAndABrokenValueIsNamed) {
  World world;
  GameObject* rig = world.CreateObject("Rig");
  auto* cam = rig->AddComponent<CameraController>();
  {
    LogCapture log;
    // No frame has run, so the file is applied to plain defaults, and any key it holds with an
    // unusable value would show as a warning.
    cam->ApplyAuthored(std::string(RIMRIDER_SOURCE_DIR) + "/assets/" + CameraController::AUTHORED_FILE);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
  const auto path = std::filesystem::temp_directory_path() / "rimrider_camera_test.json";
  // The unnamed stream is destroyed at the end of this statement, which closes the file and puts
  // its text on disk before ApplyAuthored reads it.
  std::ofstream(path) << R"({"zoomSpeed": "fast", "targetSpeed": 7, "scaleShakeCurve": [[0]]})";
  LogCapture log;
  cam->ApplyAuthored(path.string());
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      path.string() + ": \"zoomSpeed\" = \"fast\" is not a number from -10000 to 10000; keeping 12"));
  EXPECT_TRUE(log.Contains(path.string() + ": \"scaleShakeCurve\" = [[0]] is not a list of curve keys"));
  // One warning for each broken value and none for targetSpeed, which is valid.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  // A broken value keeps its default and does not stop the others: targetSpeed below is still
  // taken from the file, and the scale curve still starts at its default of 1.02.
  EXPECT_EQ(cam->zoomSpeed, 12);
  EXPECT_EQ(cam->targetSpeed, 7);
  EXPECT_FLOAT_EQ(cam->scaleShakeCurve.Evaluate(0), 1.02f);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace rr::test
