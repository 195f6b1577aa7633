// EnemyBase: what every boss shares: the sprite child, the shape numbers copied from the path
// generator, the perimeter queries that turn a distance along the outline into an angle and
// back, the inside test and the edge collider on the child "Edge".
//
// Perimeter angles run from 0 to 360 over the outline in proportion to length (an edge that is
// a quarter of the perimeter spans 90 degrees); they are not angles about the centre.
// Distances and angles may be negative everywhere. The outline itself (points, angles) belongs
// to the concrete boss (Boss.h); the shape settings and the drawn line belong to
// BossPathGenerator.
#pragma once

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class GameObject;
class SpriteRenderer;

class EnemyBase : public Component {
 public:
  /// The physics layer the edge collider lies on; the inside test casts against it.
  static constexpr const char* EDGE_LAYER = "EnemyEdge";
  /// Layer index given to "EnemyEdge" when no scene has named it yet.
  static constexpr int DEFAULT_EDGE_LAYER_INDEX = 12;
  /// At this many corners or more a closed outline counts as a circle for the inside test.
  static constexpr int CIRCLE_CORNER_COUNT = 15;

  bool isTutorial = false;           // copied from BossPathGenerator.isTutorial with the points
  Ref<SpriteRenderer> bossSprite;    // the drawn boss, on the child "Sprite" (found at start)
  Ref<GameObject> bossSpriteObject;  // that child
  float size = 0;                    // polygon radius, world units (copied from the generator)
  int numVertex = 0;                 // polygon corner count (copied from the generator)
  bool isOpen = false;               // the outline does not close on itself

  GameObject* BossSpriteObject() const { return bossSpriteObject.get(); }

  /// The outline point at perimeter angle `angle` (degrees, any sign), scaled by `indent`
  /// about the world origin (1: on the outline).
  virtual Vector3 GetPositionAngle(float angle, float indent) const = 0;
  /// The outline point `positionInUnits` along the perimeter (any sign).
  virtual Vector3 GetPositionUnits(float positionInUnits) const;
  /// Whether a world point lies inside the boss.
  virtual bool InBounds(Vector3 point) const = 0;
  /// InBounds of the object's position.
  virtual bool InBounds(const GameObject& object) const;
  void OnStart() override;
  /// Keeps the child "Edge" on the world's axes: its points are the outline's world coordinates,
  /// which the path generator moves with the boss ("MoveBoss"), and the boss may turn or grow in.
  void OnLateUpdate() override;
  /// Sum of the edge lengths, world units.
  virtual float GetPerimeter() const = 0;

 private:
  void PinEdge(GameObject& edge) const;
 public:

  /// positionInUnits / perimeter × 360 (degrees; 0 on an empty outline).
  float GetAngleFromPositionInUnits(float positionInUnits) const;
  /// angle / 360 × perimeter (world units).
  float GetPositionUnitsFromAngle(float angle) const;
  /// Sets the edge collider of the child "Edge" to the outline (closed again when the outline
  /// is closed); puts the child on the "EnemyEdge" layer.
  void MakeEdgeCollider(const std::vector<Vector3>& points);

  /// The index of the "EnemyEdge" layer, naming one (DEFAULT_EDGE_LAYER_INDEX when it is free)
  /// when no one has.
  static int EdgeLayer();
};

}  // namespace rr
