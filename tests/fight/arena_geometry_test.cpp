// The boss outline: corners, perimeter angles, position queries (negative ones included), the
// inside test, the Bézier outline, the shape file, and the timing of a regeneration.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/ArenaTestKit.h"
#include "fight/BossShape.h"
#include "platform/base/Log.h"
#include "platform/draw/Camera.h"
#include "platform/draw/LineRenderer.h"
#include "ui/UIController.h"

namespace rr::test {
namespace {

// The square used below has its corners 5 units from the boss and the first one at 45 degrees, so
// each coordinate is 5 × cos 45° = 3.5355 and each side is 7.0711 long.
constexpr float kHalf = 3.5355339f;  // 5 / √2

// Perimeter angles measure distance walked along the outline, not the direction from the centre:
// 360 degrees is one full lap. On this square one side is 7.0711 units or 90 degrees, which makes
// the unit queries and the angle queries check each other.
TEST(ArenaGeometry, SquareCornersAnglesAndQueries) {
  World w;
  BossPathGenerator* g = MakeBoss(w, Square5);
  Boss& boss = *g->gameObject().GetComponent<Boss>();

  // A closed outline repeats its first corner at the end, so four corners give five points. Code
  // that walks the edges relies on this to get the closing edge without a special case.
  ASSERT_EQ(boss.points.size(), 5u);
  const Vector2 corners[] = {{kHalf, kHalf}, {-kHalf, kHalf}, {-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}};
  for (size_t i = 0; i < 5; ++i) ExpectNear(boss.points[i], corners[i]);
  EXPECT_FALSE(boss.isOpen);
  EXPECT_NEAR(boss.GetPerimeter(), 28.2843f, 1e-3f);
  EXPECT_NEAR(boss._averageDistanceToPoints, 5.0f, 1e-4f);
  // There is one angle per edge, not per point, and it is the running total at the edge's far end:
  // 90, 180, 270 and 360 here.
  ASSERT_EQ(boss._angles.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(boss._angles[i], 90.0f * static_cast<float>(i + 1), 1e-3f);
  EXPECT_EQ(boss.numVertex, 4);
  EXPECT_EQ(boss.size, 5.0f);

  struct Case {
    const char* what;
    Vector3 got;
    Vector2 expected;
  };
  // A query outside one lap wraps before it is looked up: -405 + 720 = 315, which lies halfway
  // between 270 and 360, the middle of the fourth edge. Indent scales the distance from the boss,
  // so the point at 45 degrees, (0, 3.5355), becomes (0, 1.7678) at 0.5.
  const Case cases[] = {
      {"units 7.0711: the second corner", boss.GetPositionUnits(7.0711f), {-kHalf, kHalf}},
      {"units 3.5355: halfway along the top", boss.GetPositionUnits(3.5355f), {0, kHalf}},
      {"angle -90: the last corner", boss.GetPositionAngle(-90, 1), {kHalf, -kHalf}},
      {"angle 45 at indent 0.5", boss.GetPositionAngle(45, 0.5f), {0, 1.7678f}},
      {"angle -405 = -45: the middle of the last edge", boss.GetPositionAngle(-405, 1), {kHalf, 0}},
      {"units -7.0711 = angle 270", boss.GetPositionUnits(-7.0711f), {kHalf, -kHalf}},
      {"angle 720 = 0: the first corner", boss.GetPositionAngle(720, 1), {kHalf, kHalf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(c.got, c.expected);
  }
  // The conversions between units and angles keep the sign: one side backwards is -90, not 270.
  // Only the position queries wrap, so a caller can still see which way it went.
  EXPECT_NEAR(boss.GetAngleFromPositionInUnits(-7.0711f), -90.0f, 1e-3f);
  EXPECT_NEAR(boss.GetPositionUnitsFromAngle(-90), -7.0711f, 1e-3f);
}

// An unclosed outline has no return edge: its length is 4 + 3 = 7 units and its lap ends at the
// last corner.
TEST(ArenaGeometry, OpenThreePointOutline) {
  World w;
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    s.customLine = true;
    s.closeLoop = false;
    s.pivotPoints = {{0, 0}, {4, 0}, {4, 3}};
  });
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  EXPECT_TRUE(boss.isOpen);
  ASSERT_EQ(boss.points.size(), 3u);
  EXPECT_NEAR(boss.GetPerimeter(), 7.0f, 1e-5f);
  ASSERT_EQ(boss._angles.size(), 2u);
  // The first edge covers 4 of 7 units, and 4 / 7 × 360 = 205.714. Angles follow edge length, so
  // corners are not evenly spaced in degrees.
  EXPECT_NEAR(boss._angles[0], 205.714f, 1e-3f);
  EXPECT_NEAR(boss._angles[1], 360.0f, 1e-4f);
  // At 359.9 degrees the walk is about 6.998 units long and stops just short of the corner, hence
  // the wider tolerance. Exactly 360 wraps to 0 and gives the first corner instead, so on an open
  // outline those two neighbouring angles lie far apart.
  ExpectNear(boss.GetPositionAngle(359.9f, 1), {4, 3}, 0.01f);
  ExpectNear(boss.GetPositionAngle(360, 1), {0, 0});
  ExpectNear(boss.GetPositionUnits(-1), {4, 2});  // 6 units along: up the second edge
  // The line stays open: three positions, no repeated first point.
  EXPECT_EQ(g->_lineRenderer->positionCount(), 3);
}

TEST(ArenaGeometry, BezierOutline) {
  World w;
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    s.customLine = true;
    s.lineType = LineType::Curve;
    s.closeLoop = false;
    s.pivotPoints = {{0, 0}, {2, 4}, {4, 0}, {9, 9}};  // a fourth pivot is ignored
  });
  // The curve is sampled at eleven even steps of t from 0 to 1. At t = 0.5 the weights are 0.25,
  // 0.5 and 0.25, so the y value is 0.5 × 4 = 2: the curve touches its end pivots but only leans
  // towards the middle one.
  std::vector<Vector2> curve = g->BezierCurve();
  ASSERT_EQ(curve.size(), 11u);
  ExpectNear(curve.front(), {0, 0});
  ExpectNear(curve[5], {2, 2});
  ExpectNear(curve.back(), {4, 0});
  EXPECT_EQ(g->gameObject().GetComponent<Boss>()->points.size(), 11u);

  // The capture starts after the valid curve has been built, so the error it finds belongs to the
  // two-pivot call. That call returns an empty list rather than a partial curve.
  LogCapture log;
  g->pivotPoints = {{0, 0}, {2, 4}};
  EXPECT_TRUE(g->BezierCurve().empty());
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Not enough points to make a bezier curve, make sure BossPathGenerator has at least 3 pivot points"));
}

// With 20 corners at radius 6, the middle of an edge is still 6 × cos 9° = 5.93 from the centre. A
// point at 5.9 is therefore inside and one at 6.1 outside in every direction, whether it faces a
// corner or an edge. No frame runs before these queries, unlike in the collider test that follows.
TEST(ArenaGeometry, InBoundsOfACircleLikeOutline) {
  World w;
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    s.numVertex = 20;
    s.size = 6;
  });
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  for (float angle : {0.0f, 37.0f, 200.0f}) {
    Vector2 dir = Vector2{1, 0}.Rotated(angle);
    EXPECT_TRUE(boss.InBounds(Vector3(dir * 5.9f))) << angle;
    EXPECT_FALSE(boss.InBounds(Vector3(dir * 6.1f))) << angle;
  }
}

TEST(ArenaGeometry, InBoundsCastsAgainstTheEdgeCollider) {
  World w;
  BossPathGenerator* g = MakeBoss(w, Square5);
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  w.Frame();  // the edge collider joins at its first frame
  w.Frame();
  GameObject* edge = g->gameObject().FindChild("Edge");
  EXPECT_EQ(edge->layer(), EnemyBase::EdgeLayer());
  EXPECT_EQ(edge->GetComponent<EdgeCollider2D>()->points().size(), 5u);
  EXPECT_TRUE(boss.InBounds(Vector3{2, 1, 0}));
  EXPECT_TRUE(boss.InBounds(Vector3{-3, -3, 0}));
  EXPECT_FALSE(boss.InBounds(Vector3{4, 0, 0}));
  EXPECT_FALSE(boss.InBounds(Vector3{-1, -9, 0}));
  // The boss moved ("MoveBoss") and its outline with it: the edge object stays on the world's
  // axes, its points are the moved outline's, and the test tells inside from outside of the
  // square where it is now (x and y from -2.54 to 4.54), not where it was.
  g->gameObject().transform().SetPosition({1, 1, 0});
  w.Frame();
  w.Frame();
  EXPECT_EQ(edge->transform().position(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(boss.InBounds(Vector3{-2, -2, 0}));
  EXPECT_TRUE(boss.InBounds(Vector3{4, 4, 0}));      // only in the moved square
  EXPECT_FALSE(boss.InBounds(Vector3{-3, -3, 0}));   // only in the old one
  EXPECT_FALSE(boss.InBounds(Vector3{4.8f, 0, 0}));
  EXPECT_FALSE(boss.InBounds(Vector3{-1, -9, 0}));
  g->gameObject().transform().SetPosition({0, 0, 0});
  w.Frame();

  // An open outline tests the mean distance of its corners from the boss.
  BossPathGenerator* open = MakeBoss(w, [](BossPathGenerator& s) {
    s.customLine = true;
    s.closeLoop = false;
    s.pivotPoints = {{-3, 0}, {0, 4}, {3, 0}};
  }, {0, 0, 0});
  Boss& arc = *open->gameObject().GetComponent<Boss>();
  EXPECT_NEAR(arc._averageDistanceToPoints, 10.0f / 3.0f, 1e-4f);
  EXPECT_TRUE(arc.InBounds(Vector3{0, 3.3f, 0}));
  EXPECT_FALSE(arc.InBounds(Vector3{0, -3.4f, 0}));
}

// One pivot cannot make a curve, so the boss is left with no points and a perimeter of 0. Angle
// queries then answer 0 and position queries answer the boss's own position, here (2, 3).
TEST(ArenaGeometry, EmptyOutlineAnswersWithoutDividingByZero) {
  World w;
  LogCapture log;
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    s.customLine = true;
    s.lineType = LineType::Curve;
    s.pivotPoints = {{1, 1}};
  }, {2, 3, 0});
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  EXPECT_EQ(boss.GetPerimeter(), 0.0f);
  EXPECT_EQ(boss.GetAngleFromPositionInUnits(5), 0.0f);
  ExpectNear(boss.GetPositionUnits(5), {2, 3});
  w.Frame();  // the start's edge collider has nothing to take, and says nothing about it
}

TEST(ArenaGeometry, TutorialBossHidesItsSpriteAndTheBars) {
  struct Bars : Component, PlayerHpPiece, BossHpPiece {
    std::vector<std::string> calls;
    // One component registers under both interfaces, so calls meant for either bar end up in the
    // same list.
    void OnCreate() override {
      RegisterAs<PlayerHpPiece>();
      RegisterAs<BossHpPiece>();
    }
    void Show() override {}
    void Hide() override { calls.push_back("Hide"); }
    void HideFast() override {}
    void Disable() override {}
    void UpdateDisplayedHp(int) override {}
    void TeaseHpRegen() override {}
    void TeaseHpRegenStop() override {}
    void Dash(bool) override {}
    void UpdateBossDisplayHP(float) override {}
    void BurstHP() override {}
    void ShowInstant() override {}
    void HideInstant() override {}
    void SetMaxHp(float) override {}
  };
  World w;
  w.CreateObject("HUD")->AddComponent<UIController>();
  auto* bars = w.CreateObject("Bars")->AddComponent<Bars>();
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    Square5(s);
    s.isTutorial = true;
  });
  // The capture must exist before the frame, because the tutorial message is logged during the
  // boss's start and not while it is being built.
  LogCapture log;
  w.Frame();
  EnemyBase& boss = *g->gameObject().GetComponent<Boss>();
  EXPECT_TRUE(boss.isTutorial);
  ASSERT_TRUE(boss.BossSpriteObject());
  // The sprite is shrunk to almost nothing rather than removed, so the object and the boss's
  // reference to it both remain valid.
  EXPECT_EQ(boss.BossSpriteObject()->transform().localScale(), (Vector3{0.0001f, 0.0001f, 0.0001f}));
  EXPECT_TRUE(boss.bossSprite);
  EXPECT_EQ(bars->calls, (std::vector<std::string>{"Hide", "Hide"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Initiated as tutorial!"));
}

TEST(ArenaGeometry, MoveBossTakesTheOutlineAlong) {
  World w;
  BossPathGenerator* g = MakeBoss(w, Square5);
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  boss.MoveBoss({2, 1, 0});
  for (int i = 0; i < 32; ++i) w.Frame();
  ExpectNear(boss.transform().position(), {2, 1});
  // The road and the drawn line go with the boss: the ship never runs on a line in the air.
  ExpectNear(boss.points[0], {kHalf + 2, kHalf + 1});
  ExpectNear(g->_lineRenderer->positions()[0], {kHalf + 2, kHalf + 1});
  ExpectNear(boss.GetPositionAngle(0, 1), {kHalf + 2, kHalf + 1});
}

// Regenerating a square into a hexagon over 2 s: the retraction takes 2 × 4 / 5 s (five
// entries, four steps), then the new points are in place at once and the boss pops in over
// 1 s while the outline is drawn over 2 s.
TEST(ArenaGeometry, RegenerationTiming) {
  // A fixed step of 1/60 s makes the moments below fall on known frames, whatever the speed of the
  // machine.
  WorldOptions o;
  o.fixedFrameTime = 1.0f / 60.0f;
  World w(o);
  BossPathGenerator* g = MakeBoss(w, Square5);
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  w.Frame();
  LineRenderer& line = *g->_lineRenderer;
  ASSERT_EQ(line.positionCount(), 5);

  // The boss is shrunk first so that its return to scale 1 can be seen; at full size the pop-in
  // check would pass without any pop-in.
  g->gameObject().transform().SetLocalScale({0.1f, 0.1f, 1});
  RoutineHandle change = g->StartRoutine(g->Regenerate(6, 0, 6, 2.0f));
  // The small slack absorbs rounding in the summed frame times, so a target that falls on a frame
  // boundary does not cost an extra frame.
  auto runUntil = [&](float seconds) {
    while (w.time().time + 1e-4 < seconds) w.Frame();
  };
  double start = w.time().time;

  // The retraction should end at 2 × 4 / 5 = 1.6 s. The checks sit two frames before and two
  // frames after that moment, so a small shift in frame order does not break them.
  runUntil(static_cast<float>(start) + 1.6f - 2.0f / 60.0f);
  EXPECT_GT(line.positionCount(), 1) << "still retracting";
  // Until the retraction ends the boss still answers queries with the old square, even though part
  // of its line is already gone.
  EXPECT_EQ(boss.points.size(), 5u);
  runUntil(static_cast<float>(start) + 1.6f + 2.0f / 60.0f);
  EXPECT_EQ(boss.points.size(), 7u) << "the hexagon's points are set when the retraction ends";
  EXPECT_EQ(boss.numVertex, 6);
  // This is read up to two frames after the drawing really began, so the waits below add a few
  // frames and still end after the real moments.
  double drawStart = w.time().time;

  runUntil(static_cast<float>(drawStart) + 1.0f + 2.0f / 60.0f);
  EXPECT_NEAR(g->transform().localScale().x, 1.0f, 1e-4f) << "popped in after 1 s";
  // Pop-in and drawing run side by side with different lengths: at 1 s the scale is final while
  // the line is only about half drawn.
  EXPECT_LT(line.positionCount(), 7) << "still drawing";
  runUntil(static_cast<float>(drawStart) + 2.0f + 3.0f / 60.0f);
  EXPECT_EQ(line.positionCount(), 7);
  // Index 6 is the repeated first corner, at radius 6 and rotation 0, which shows that the line
  // was closed.
  ExpectNear(line.GetPosition(6), {6, 0});
  EXPECT_FALSE(change.running());
  // The collider is renewed along with the outline; a stale one would keep the square's five
  // points and inside tests would follow the old shape.
  EXPECT_EQ(g->gameObject().FindChild("Edge")->GetComponent<EdgeCollider2D>()->points().size(), 7u);
}

// A custom outline changed to a polygon draws the polygon it now runs on, not its old curve.
TEST(ArenaGeometry, RegeneratingACustomOutlineDrawsThePolygon) {
  WorldOptions o;
  o.fixedFrameTime = 1.0f / 60.0f;
  World w(o);
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) {
    s.customLine = true;
    s.lineType = LineType::Curve;
    s.pivotPoints = {{-8, -4}, {0, 12}, {8, -4}};
  });
  Boss& boss = *g->gameObject().GetComponent<Boss>();
  w.Frame();
  RoutineHandle change = g->StartRoutine(g->Regenerate(6, 0, 6, 1.0f));
  for (int i = 0; i < 600 && change.running(); ++i) w.Frame();
  ASSERT_FALSE(change.running());
  EXPECT_FALSE(g->customLine);
  LineRenderer& line = *g->_lineRenderer;
  ASSERT_EQ(line.positionCount(), 7);
  ASSERT_EQ(boss.points.size(), 7u);
  for (int i = 0; i < 7; ++i) ExpectNear(line.GetPosition(i), boss.points[static_cast<size_t>(i)]);
  ExpectNear(line.GetPosition(0), {6, 0});
}

TEST(ArenaGeometry, RetractionLeavesOnePosition) {
  World w;
  BossPathGenerator* g = MakeBoss(w, Square5);
  w.Frame();
  RoutineHandle r = g->StartRoutine(g->RetreatShape(0.5f));
  // The frame limit makes a routine that never finishes fail the next check instead of hanging the
  // test.
  for (int i = 0; i < 60 && r.running(); ++i) w.Frame();
  EXPECT_FALSE(r.running());
  // The line keeps its starting position rather than becoming empty.
  EXPECT_EQ(g->_lineRenderer->positionCount(), 1);
}

TEST(ArenaGeometry, LineWidthFollowsTheCameraZoom) {
  World w;
  GameObject* cam = w.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->SetZoom(2);
  BossPathGenerator* g = MakeBoss(w, Square5);
  g->defaultLineWidth = 0.5f;
  w.Frame();
  EXPECT_FLOAT_EQ(g->_lineRenderer->startWidth, 0.25f);
  cam->GetComponent<Camera>()->SetZoom(4);
  w.Frame();
  EXPECT_FLOAT_EQ(g->_lineWidth, 0.125f);
  EXPECT_FLOAT_EQ(g->_lineRenderer->endWidth, 0.125f);
  EXPECT_EQ(g->_lineRenderer->sortingLayerName(), "Default");
  EXPECT_EQ(g->_lineRenderer->sortingOrder, BossPathGenerator::LINE_ORDER) << "over the attacks: the track stays visible";
}

// The boss shape file: the keys a level folder carries, and a broken file named with its key.
TEST(BossShapeFile, ReadsEveryKey) {
  std::string error;
  auto shape = BossShape::Parse(R"({"size": 6, "rotation": 30, "numVertex": 5, "lineWidth": 0.4, "totalTime": 1.5,
      "isTutorial": true, "customLine": true, "lineType": "Curve", "closeLoop": false,
      "pivotPoints": [[0, 0], [2, 4], [4, 0]]})", "boss_shape.json", &error);
  ASSERT_TRUE(shape) << error;
  EXPECT_EQ(shape->size, 6);
  EXPECT_EQ(shape->rotation, 30);
  EXPECT_EQ(shape->numVertex, 5);
  EXPECT_FLOAT_EQ(shape->lineWidth, 0.4f);
  EXPECT_FLOAT_EQ(shape->totalTime, 1.5f);
  EXPECT_TRUE(shape->isTutorial);
  EXPECT_TRUE(shape->customLine);
  EXPECT_EQ(shape->lineType, LineType::Curve);
  EXPECT_FALSE(shape->closeLoop);
  ASSERT_EQ(shape->pivotPoints.size(), 3u);
  EXPECT_EQ(shape->pivotPoints[1], (Vector2{2, 4}));

  BossPathGenerator g;
  // Applying needs no world or boss, only a generator to copy the values into. The file's line
  // width becomes the default width, which the zoom later divides.
  shape->ApplyTo(g);
  EXPECT_EQ(g.numVertex, 5);
  EXPECT_FLOAT_EQ(g.defaultLineWidth, 0.4f);
  EXPECT_EQ(g.lineType, LineType::Curve);
}

TEST(BossShapeFile, RefusesABrokenFileNamingTheKey) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"rotation": 0, "numVertex": 4})", "f.json: key \"size\": missing"},
      {R"({"size": 2.5, "rotation": 0, "numVertex": 4})", "f.json: line 1, column 2: key \"size\": expected"},
      {R"({"size": 5, "numVertex": 4})", "f.json: key \"rotation\": missing"},
      {R"({"size": 5, "rotation": 0,
           "numVertex": 2})", "f.json: line 2, column 12: key \"numVertex\": expected"},
      {R"({"size": 5, "rotation": 0, "numVertex": 4, "lineWidth": -1})", "f.json: line 1, column 44: key \"lineWidth\": expected"},
      {R"({"size": 5, "rotation": 0, "numVertex": 4, "closeLoop": "yes"})", "f.json: line 1, column 44: key \"closeLoop\": expected"},
      {R"({"size": 5, "rotation": 0, "numVertex": 4, "lineType": "Wavy"})", "f.json: line 1, column 44: key \"lineType\": expected"},
      {R"({"size": 5, "rotation": 0, "numVertex": 4, "pivotPoints": [[0, 0], [1]]})",
       "f.json: line 1, column 44: key \"pivotPoints\": point 1"},
      {R"({"size": 5, "rotation": 0, "numVertex": 4, "customLine": true, "lineType": "Curve",
           "pivotPoints": [[0, 0], [1, 1]]})",
       "f.json: line 2, column 12: key \"pivotPoints\": a curved custom outline needs at least 3 points"},
      {R"([1, 2])", "f.json: expected an object"},
      {R"({"size": )", "f.json: line 1, column 10: not valid JSON"},
      {R"({"size": 5, "size": 6, "rotation": 0, "numVertex": 4})", "f.json: line 1, column 13: the key \"size\" is written twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(BossShape::Parse(c.text, "f.json", &error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
  LogCapture log;
  std::string error;
  EXPECT_TRUE(BossShape::Parse(R"({"size": 5, "rotation": 0, "numVertex": 4, "sise": 3})", "f.json", &error));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "f.json: line 1, column 44: key \"sise\" is not a boss shape key; skipped"));
}

TEST(BossShapeFile, TheArenaShapesLoad) {
  for (const char* name : {"square.json", "hexagon.json", "open.json", "bezier.json"}) {
    std::string error;
    EXPECT_TRUE(BossShape::Load(std::string(RIMRIDER_SOURCE_DIR) + "/assets/arena/" + name, &error)) << error;
  }
}

TEST(BossShapeFile, AGeneratorReadsItsShapeFileAndKeepsItsShapeOnABrokenOne) {
  World w;
  BossPathGenerator* g = MakeBoss(w, [](BossPathGenerator& s) { s.shapeFile = "arena/hexagon.json"; });
  EXPECT_EQ(g->numVertex, 6);
  EXPECT_EQ(g->gameObject().GetComponent<Boss>()->points.size(), 7u);

  LogCapture log;
  BossPathGenerator* broken = MakeBoss(w, [](BossPathGenerator& s) {
    Square5(s);
    s.shapeFile = "arena/no_such_shape.json";
  });
  EXPECT_EQ(broken->numVertex, 4);
  EXPECT_TRUE(log.Contains("no_such_shape.json: no such file"));
}

}  // namespace
}  // namespace rr::test
