// BossPathGenerator: the boss's shape settings and its drawn outline. It makes the outline's
// corners (a regular polygon, authored pivot points, or a quadratic Bézier curve through three
// pivots), hands them to the Boss on the same object, and draws the outline as a line in the
// outline grey over the attacks (the track stays visible under lit blocks, slices and comet
// blasts; only the ship is drawn over it): at once, or edge by edge while the boss pops in;
// it retracts the line edge by edge and rebuilds a new shape on request ("ChangeShape").
//
// The authored fields come from the level's boss shape file (BossShape.h) when `shapeFile`
// is set. The line keeps its width on screen when the camera zooms.
#pragma once

#include <string>
#include <vector>

#include "fight/BossShape.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class Boss;
class LineRenderer;

class BossPathGenerator : public Component {
 public:
  static constexpr float POP_IN_TIME = 1.0f;        // seconds of the out-bounce pop-in
  static constexpr float FIRST_TIME_SCALE = 0.1f;   // the boss's scale before a first pop-in
  static constexpr const char* LINE_LAYER = "Default";
  static constexpr int LINE_ORDER = 8;  // over the attacks (orders up to 5), under the ship (10)

  // Authored.
  std::string shapeFile;        // a boss shape file read at creation (empty: the fields below)
  bool isTutorial = false;      // the tutorial's boss
  float defaultLineWidth = 0.25f;  // outline width at camera zoom 1, world units
  float _lineWidth = 0.25f;     // current width, world units (derived every frame)
  int size = 5;                 // polygon radius, world units
  float rotation = 0;           // degrees: the first corner's angle (and where the ship starts)
  Ref<LineRenderer> _lineRenderer;  // made on first use
  int numVertex = 4;            // polygon corner count
  float totalTime = 2;          // seconds to draw the whole outline; default retraction time
  Ref<Boss> _boss;              // the Boss on this object (added if missing)
  bool customLine = false;      // use pivotPoints instead of the polygon
  std::vector<Vector2> pivotPoints;  // authored custom outline, world units
  bool closeLoop = true;        // a custom outline closes on itself (forced for the polygon)
  LineType lineType = LineType::Straight;

  /// The regular polygon's corners, counter-clockwise from `rotation`, about this object.
  std::vector<Vector2> Points() const;
  /// 11 points on the quadratic Bézier curve through the first three pivots (none, and an
  /// error, with fewer than three pivots).
  std::vector<Vector2> BezierCurve() const;
  /// The pivot points as they are.
  std::vector<Vector2> CustomPoints() const { return pivotPoints; }
  /// (1−t)² p0 + 2(1−t)t p1 + t² p2.
  static Vector2 QuadraticBezierApprox(float t, Vector2 p0, Vector2 p1, Vector2 p2);

  /// The first build: gives the boss its points, drawn at once or (first time) edge by edge.
  void SetBossPoints();
  /// Draws the whole outline at once.
  void DrawShape();
  /// Pops the boss in and draws the outline edge by edge over `totalTime`.
  Routine AsyncDrawShape();
  /// Retracts the line edge by edge, last corner first, over `time` seconds (0: `totalTime`).
  Routine RetreatShape(float time);
  /// Retracts the outline, takes a new polygon and draws it over `time` seconds.
  Routine Regenerate(int newSize, float newRotation, int newNumVertex, float time);
  /// Retracts the outline and draws a custom one through `points` (a curve when `lineType`
  /// is Curve), closed when `closeLoop`.
  Routine RegenerateCustomPath(std::vector<Vector2> points);
  /// Scales the boss object to 1 over POP_IN_TIME with an out-bounce.
  void PopInBoss();

  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  /// The points the line is drawn through: pivots, the curve or the polygon.
  std::vector<Vector2> ChosenPoints() const;
  /// Whether the drawn outline closes (the polygon, or a custom outline with closeLoop).
  bool DrawsClosed() const { return !customLine || closeLoop; }
  void LineSetUp();
  /// After a full drawing: joins a closed outline's ends.
  void Complete();
  /// Moves the outline, the drawn line and the custom pivots by how far the boss moved since
  /// the last frame.
  void FollowBoss();
  Vector2 _outlineAt;  // where the boss was when the outline was last placed, world units
  /// The line's width as the camera's zoom asks.
  float ZoomedWidth() const;
};

}  // namespace rr
