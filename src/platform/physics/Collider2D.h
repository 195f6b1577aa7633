// Collider2D: the base of the 2D shapes that take part in contacts and ray casts (BoxCollider2D,
// CircleCollider2D, PolygonCollider2D, EdgeCollider2D). It owns what every shape has: an offset
// in the object's space, the trigger flag and, through Component, the enabled flag. The physics
// world (PhysicsWorld.h) owns the simulation; a collider only describes its shape.
//
// Taking part: a collider joins the physics world at its first-frame call (OnStart), so that no
// contact reaches the components made with it before they have started; one switched on later
// (two frames or more after its creation, when those have all started) joins at once. It leaves
// when it is disabled, its object is deactivated, or it is destroyed; leaving ends its contacts
// at once.
// It sits where its object is (world position, rotation about z, world scale); the fixed step
// follows the object as it moves, turns and is scaled.
//
// Triggers: a contact is reported when the two shapes overlap, their layers touch (Layers.h), at
// least one of the two is a trigger, and neither object is the other or one of its ancestors.
// The engine resolves no solid collisions: two solid colliders pass through each other silently.
// Solid shapes still stop ray casts and count as the other side of a trigger contact.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace rr {

class PhysicsWorld;

/// One piece of a collider's shape, in its object's space with the object's scale applied.
struct ShapePiece {
  enum class Kind { Circle, Polygon, Chain, Loop };
  Kind kind = Kind::Circle;
  Vector2 center;               // Circle: its centre
  float radius = 0.0f;          // Circle: its radius
  std::vector<Vector2> points;  // Polygon (convex), Chain (open), Loop (closed, no repeat)
};

class Collider2D : public Component {
 public:
  /// Where the shape sits in the object's space (scaled with the object).
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  /// Triggers report contacts; see the note at the top.
  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);

  /// True while it takes part in contacts and ray casts.
  bool simulated() const { return _slot >= 0; }
  /// True when the world point lies inside the shape as last placed by the physics world (edges
  /// have no inside).
  bool OverlapPoint(Vector2 worldPoint) const;

  /// Appends the pieces of the shape for an object of world scale `scale` (x, y), offset
  /// included. Pieces too small for the physics library are dropped by the physics world.
  virtual void BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const = 0;

 protected:
  /// Subclasses call it whenever their shape changes: the physics world rebuilds it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void OnCreate() final;
  void OnStart() final;
  void OnEnable() final;
  void OnDisable() final;

  Vector2 _offset;
  bool _isTrigger = false;
  bool _joinable = false;        // enabling joins at once (OnStart ran, or created long enough ago)
  long _createdFrame = 0;        // frame of OnCreate
  PhysicsWorld* _physics = nullptr;
  int _slot = -1;                // its record in the physics world; -1 while not taking part
};

}  // namespace rr
