// Shape areas and the shape change: the shape doom's trigger at full fill for the four sizes
// (both shapes, with and without extra scale), its timeline, its hurting only in the filled
// part and the age its hit reports, a misspelt shape or size; the drop-off riding on the ship
// through its count-down and landing where the ship was when it ended; the shape change lifting
// a moving ship and putting it back at the same share of the new perimeter.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/bombs/AttackSceneKit.h"
#include "enemies/shapes/ChangeShape.h"
#include "enemies/shapes/GeometricDropoff.h"
#include "enemies/shapes/ShapeDoom.h"
#include "platform/base/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/text/WorldText.h"
#include "player/PlayerMovementClassic.h"

namespace rr::test {
namespace {

class ShapeDoomTest : public AttackSceneTest {
 protected:
  // The object is switched off before its fields are set, so whatever runs on the activation at
  // the end sees the case's values and not those of the template.
  ShapeDoom* Doom(const std::string& shape, int size, float extra, float timeToFill = 5) {
    GameObject* o = Instantiate(*Templates::Find("ShapeDoom"), nullptr);
    o->SetActive(false);
    auto* d = o->GetComponent<ShapeDoom>();
    d->shape = shape;
    d->size = size;
    d->extraScale = extra;
    d->timeToFill = timeToFill;
    // Must not be zero: the full-fill test waits for the doom to bring this value down to 0.
    d->rotationSpeed = 10;
    d->x = 0;
    d->y = 0;
    o->SetActive(true);
    return d;
  }
};

TEST_F(ShapeDoomTest, TheTriggerAtFullFillForEachShapeAndSize) {
  struct Case {
    const char* shape;
    int size;
    float extra;
    // Proportional to size and to 1 + extra. The circle goes from 2.5 at size 80 to 20 at size
    // 640, and an extra of 0.5 makes that 30; the square doubles from 4.75 with each step.
    float full;  // side of the square's trigger, radius of the circle's, world units
    // Drops by 0.05 each time the size doubles and does not depend on the shape: 0.2 at size 80
    // and 0.05 at size 640 for both.
    float punch;
  };
  const Case cases[] = {{"square", 80, 0, 4.75f, 0.2f},  {"square", 160, 0, 9.5f, 0.15f},
                        {"square", 320, 0, 19, 0.1f},    {"square", 640, 0, 38, 0.05f},
                        {"circle", 640, 0.5f, 30, 0.05f}, {"circle", 80, 0, 2.5f, 0.2f}};
  for (const Case& c : cases) {
    // The fill ends on a frame: 0.5 s + (5.3 − 0.3) s.
    ShapeDoom* d = Doom(c.shape, c.size, c.extra, 5.3f);
    // The speed set by Doom falling to 0 is the sign that the fill is complete; the collider is
    // measured one frame later.
    FramesUntil([&] { return d->rotationSpeed == 0; });
    Frames(1);
    EXPECT_EQ(d->_punchScale, c.punch) << c.shape << c.size;
    if (std::string(c.shape) == "square") {
      auto* box = d->gameObject().GetComponent<BoxCollider2D>();
      // ASSERT leaves the whole test, remaining cases included, because the next lines dereference
      // the pointer.
      ASSERT_NE(box, nullptr);
      EXPECT_NEAR(box->size().x, c.full, 1e-3f) << c.shape << c.size;
      EXPECT_NEAR(box->size().y, c.full, 1e-3f) << c.shape << c.size;
    } else {
      auto* circle = d->gameObject().GetComponent<CircleCollider2D>();
      ASSERT_NE(circle, nullptr);
      EXPECT_NEAR(circle->radius(), c.full, 1e-3f) << c.shape << c.size;
    }
    // Each case starts only once the previous doom is gone; d must not be used after this wait.
    FramesUntil([&] { return All<ShapeDoom>().empty(); });
  }
}

TEST_F(ShapeDoomTest, ItsTimelineAndAMisspeltShapeOrSize) {
  struct Case {
    const char* shape;
    int size;
    const char* error;  // nullptr: none
  };
  // The second row shows that the shape name is case-sensitive. In the third, 300 is not one of
  // the four sizes 80, 160, 320 and 640.
  const Case cases[] = {{"square", 160, nullptr},
                        {"Square", 160, ShapeDoom::SHAPE_ERROR},
                        {"circle", 300, ShapeDoom::SIZE_ERROR}};
  for (const Case& c : cases) {
    // Created anew for each case, so the error counts below start from zero.
    LogCapture log;
    float start = Time::time();
    // A Ref, because the doom is destroyed during the wait: it then tests false, which ends the
    // sampling, where a raw pointer would dangle.
    Ref<ShapeDoom> d = Doom(c.shape, c.size, 0);
    float on = -1, off = -1, punch = -1;
    bool hadCollider = false;
    // Used as a sampler: every call copies what the doom shows at that moment, since nothing can
    // be read from it once it is gone. The wait ends only with its destruction.
    FramesUntil([&] {
      if (!d) return true;
      hadCollider = hadCollider || d->myCollider;
      punch = d->_punchScale;
      if (on < 0 && d->triggerOn()) on = Time::time() - start;
      // Looked at only after the trigger has been seen on; otherwise the time before the outline
      // is complete would count as switching off.
      if (on >= 0 && off < 0 && !d->triggerOn()) off = Time::time() - start;
      return false;
    });
    float gone = Time::time() - start;
    // Checked for all three cases: a wrong shape or size costs the doom its collider but leaves
    // its timeline unchanged. The 0.3 s punch is taken out of timeToFill, hence 5 − 0.3 = 4.7 s of
    // fill.
    EXPECT_NEAR(gone, 5.75f, kAttackDt) << c.shape << c.size << ": 0.5 + 4.7 s of fill, 0.3 s punch, 0.25 s fade";
    if (c.error) {
      EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << c.shape << c.size;
      EXPECT_FALSE(hadCollider) << "carries on without a collider";
      EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      EXPECT_NEAR(on, 0.5f, kAttackDt) << "on once the outline is complete";
      EXPECT_NEAR(off, 5.5f, kAttackDt) << "off after the punch";
    }
    // The only circle in the table is the one with the unknown size, so no size replaces the
    // default punch.
    if (std::string(c.shape) == "circle") {
      EXPECT_EQ(punch, ShapeDoom::DEFAULT_PUNCH);
    }
    Frames(1);
  }
}

TEST_F(ShapeDoomTest, HurtsOnlyInTheFilledPart) {
  // At full fill the square is 9.5 wide, so its edge is 4.75 from the centre and the ship stands
  // inside the outline from the start. At scale 0.526 the edge is about 2.5 out, half a unit short
  // of the ship's centre.
  MakeShip({3, 8, 0});  // 3 units from the centre: the fill reaches it at scale 0.526
  Play({R"([{"Tick": 0, "Type": "ShapeDoom", "Shape": "square", "Size": 160, "X": 0, "Y": 8,
             "Rotation": 0, "TimeToFill": 5, "RotationSpeed": 0}])"});
  Frames(40);  // 2.5 s: the outline is complete, the fill not yet at the ship
  EXPECT_EQ(hp->hp, 3);
  Frames(16);  // 3.5 s
  EXPECT_EQ(hp->hp, 2);
}

TEST_F(ShapeDoomTest, AHitSaysHowLongItsAttackHadBeenOut) {
  MakeShip({3, 8, 0});
  Play({R"([{"Tick": 1, "Type": "ShapeDoom", "Shape": "square", "Size": 160, "X": 0, "Y": 8,
             "Rotation": 0, "TimeToFill": 5, "RotationSpeed": 0}])"});
  Frames(56);  // 3.5 s of the fight; the fill reached the ship between 2.5 and 3.5 s after the start
  ASSERT_EQ(hp->hp, 3);
  EXPECT_LT(hp->lastHitAttackAge, 0);  // no hit yet
  Frames(16);
  ASSERT_EQ(hp->hp, 2);
  EXPECT_GT(hp->lastHitAttackAge, 2.5f);  // counted from the attack's start, not the fight's
  EXPECT_LE(hp->lastHitAttackAge, 3.5f);
}

using DropoffTest = AttackSceneTest;

TEST_F(DropoffTest, RidesOnTheShipThroughItsCountDownAndLandsWhereTheShipWas) {
  MakeShip({8, 0, 0});
  Play({R"([{"Tick": 0, "Type": "GeometricDropoff", "Shape": "circle", "Size": 80, "BlinkTime": 0.5,
             "BlinksToDrop": 3, "TimeToActivate": 0.5, "FadeTime": 1, "DriftRotation": 90}])"});
  FramesUntil([&] { return !All<GeometricDropoff>().empty(); });
  GeometricDropoff* d = All<GeometricDropoff>()[0];
  WorldText* text = d->dropoffText.get();
  float start = Time::time();
  std::string shown;
  std::vector<std::string> counts;
  Vector3 last;
  while (!d->dropped()) {
    last = ship->transform().position();
    // Moved before the frame runs, so the drop-off has to catch up with the new position within
    // that same frame.
    ship->transform().SetPosition(last + Vector3(0.1f, 0, 0));
    world.Frame();
    if (!d->dropped()) {
      ExpectNear(d->transform().position(), {ship->transform().position().x, ship->transform().position().y});
      // Notes a text only when it changes, so a number shown for many frames counts once; the
      // final "0" is left out.
      if (text->text() != shown && text->text() != "0") counts.push_back(shown = text->text());
    }
    // Keeps the loop from running forever if the drop never comes; the limit is twice the expected
    // 1.5 s.
    ASSERT_LT(Time::time() - start, 3.0f);
  }
  Vector3 dropAt = ship->transform().position();
  EXPECT_NEAR(Time::time() - start, 1.5f, kAttackDt) << "three blinks of 0.5 s";
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
  GameObject* shadow = nullptr;
  for (GameObject* g : d->gameObject().parent()->children())
    if (g->name() == "Geometric Shadow") shadow = g;
  EXPECT_NE(shadow, nullptr) << "a shadow of the full size while it grows";
  EXPECT_EQ(d->gameObject().parent()->tag(), "AttacksHolder");
  // Moves the ship 0.4 units away, far more than the position tolerance, so a drop-off still
  // following it would fail the next check. Four frames are also short enough to stay within the
  // 0.5 s of growth.
  for (int i = 0; i < 4; ++i) {
    ship->transform().SetPosition(ship->transform().position() + Vector3(0.1f, 0, 0));
    world.Frame();
  }
  ExpectNear(d->transform().position(), {dropAt.x, dropAt.y});
  EXPECT_FALSE(d->colliderOn()) << "harmless while it grows";
  FramesUntil([&] { return d->colliderOn(); });
  EXPECT_NEAR(Time::time() - start, 2.0f, kAttackDt) << "live at the end of the growth";
  EXPECT_TRUE(All<SpriteRenderer>().size() > 0);
  ship->transform().SetPosition(dropAt);  // back into it
  Frames(2);
  EXPECT_EQ(hp->hp, 2);
  FramesUntil([&] { return All<GeometricDropoff>().empty(); });
  // 1.5 s of blinks + 0.5 s of growth + 1 s of FadeTime + 0.5 s of fade = 3.5 s.
  EXPECT_NEAR(Time::time() - start, 3.5f, 2 * kAttackDt) << "live for FadeTime, then a 0.5 s fade";
}

TEST_F(DropoffTest, WithoutAShipItRaisesPlayerNotFound) {
  // Has to exist before the drop-off does, or a message logged on creation would be missed.
  LogCapture log;
  GameObject* o = Instantiate(*Templates::Find("GeometricDropoff"), nullptr);
  (void)o;
  Frames(2);
  EXPECT_TRUE(log.Contains("Player not found"));
}

using ChangeShapeTest = AttackSceneTest;

TEST_F(ChangeShapeTest, AMovingShipIsLiftedAndPutBackAtTheSameShareOfTheNewPerimeter) {
  MakeShip({0, 0, 0});
  auto* movement = ship->AddComponent<PlayerMovementClassic>();
  Frames(1);
  movement->DefaultStart();
  movement->canMove = true;
  Play({R"([{"Tick": 1, "Type": "ChangeShape", "Size": 8, "Rotation": 0, "NumVertex": 6, "Time": 1}])"});
  // canMove going false marks the moment the change takes hold of the ship. The perimeter, share
  // and position are read right here, while the old outline still stands.
  FramesUntil([&] { return !movement->canMove; });
  float oldPerimeter = boss->GetPerimeter();
  float share = movement->positionInUnits / oldPerimeter;
  Vector3 onOutline = ship->transform().position();
  EXPECT_TRUE(hp->_immuneTimed) << "immune while the arena changes";
  Frames(17);  // the one-second lift is over
  // The lift pushes the ship straight out from the boss at the origin to 1.5 times its distance:
  // (4, 2) would become (6, 3).
  ExpectNear(ship->transform().position(), {onOutline.x * 1.5f, onOutline.y * 1.5f}, 1e-2f);
  auto* change = All<ChangeShape>()[0];
  FramesUntil([&] { return change->done(); });
  float newPerimeter = boss->GetPerimeter();
  // Without a clear difference in length, the share check below would pass even if positionInUnits
  // had been left as it was.
  EXPECT_GT(std::fabs(newPerimeter - oldPerimeter), 1.0f) << "a new outline";
  // The share is kept, not the distance: a ship at unit 5 of a perimeter of 20 would land on unit
  // 12 of one of 48.
  EXPECT_NEAR(movement->positionInUnits / newPerimeter, share, 1e-4f);
  Vector3 back = boss->GetPositionUnits(movement->positionInUnits);
  ExpectNear(ship->transform().position(), {back.x, back.y});
  EXPECT_TRUE(movement->canMove);
  float before = movement->positionInUnits;
  Frames(1);
  EXPECT_NE(movement->positionInUnits, before) << "running again";
  EXPECT_FALSE(change->isBeingDestroyed()) << "the move stays";
}

TEST_F(ChangeShapeTest, ACustomShapeIsBuiltThroughTheGeneratorsCustomPath) {
  MakeShip({0, 0, 0});
  auto* movement = ship->AddComponent<PlayerMovementClassic>();
  Frames(1);
  movement->DefaultStart();
  movement->canMove = true;
  // Size and NumVertex are 0 here; the outline comes from CustomPoints alone.
  Play({R"([{"Tick": 0, "Type": "ChangeShape", "Size": 0, "Rotation": 0, "NumVertex": 0, "Time": 1,
             "SetNewCustomShape": true, "IsClosed": true, "IsBezierCurve": false,
             "CustomPoints": [{"X": -6, "Y": -3}, {"X": 6, "Y": -3}, {"X": 0, "Y": 6}]}])"});
  FramesUntil([&] { return !All<ChangeShape>().empty() && All<ChangeShape>()[0]->done(); });
  EXPECT_TRUE(generator->customLine);
  EXPECT_TRUE(generator->closeLoop);
  EXPECT_EQ(generator->lineType, LineType::Straight);
  // The base runs 12 units from (-6, -3) to (6, -3); each slanted side goes 6 across and 9 up,
  // √117 ≈ 10.82, about 33.63 in all. One slanted side is the closing edge, so an outline left
  // open would measure only about 22.82.
  float triangle = 12 + 2 * std::sqrt(6.0f * 6.0f + 9.0f * 9.0f);
  EXPECT_NEAR(boss->GetPerimeter(), triangle, 1e-3f);
  Vector3 back = boss->GetPositionUnits(movement->positionInUnits);
  ExpectNear(ship->transform().position(), {back.x, back.y});
  EXPECT_TRUE(movement->canMove);
}

}  // namespace
}  // namespace rr::test
