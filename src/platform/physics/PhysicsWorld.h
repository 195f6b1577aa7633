// PhysicsWorld: the 2D contact and ray-cast service of a World, on Box2D (which stays inside
// PhysicsWorld.cpp: nothing else includes it). It owns one Box2D body per simulated collider,
// moves the Rigidbody2D bodies, finds which colliders touch, and tells their objects.
//
// The fixed step (OnFixedStep, after the components' OnFixedUpdate), in order:
//   1. bodies      every Rigidbody2D moves its object by its velocity
//   2. sync        every collider follows its object: position, rotation about z, scale (a new
//                  scale rebuilds the shape), layer (a new layer refilters its contacts)
//   3. step        Box2D's contact manager finds the overlapping pairs (not b2World::Step:
//                  nothing here moves by itself, so its solver has nothing to do); the moved
//                  shots of a layer that ignores itself are paired with the other layers alone
//   4. contacts    collider pairs are compared with the previous step's: OnContactStart for new
//                  pairs, OnContactStay for pairs still touching, OnContactEnd for pairs that
//                  stopped, in that order and, within each, in the order the colliders joined
// Every contact hook goes to the active, enabled components of both objects, each told the
// other collider. A collider that leaves (disabled, its object deactivated or destroyed) ends
// its contacts at once, before it goes, for the objects that take part and have heard the
// pair's start (a hook may switch a collider off while its starts are going out). Box2D only
// reports sensors of awake dynamic bodies, so
// every body is dynamic, never sleeps, and is placed by its object; all fixtures are sensors.
//
// Ray casts and point tests see colliders where the last fixed step (or SyncTransforms) put them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/physics/Layers.h"
#include "platform/base/Math.h"
#include "platform/core/World.h"

namespace rr {

class Collider2D;
class Rigidbody2D;

/// What a ray cast hit; tests false when it hits nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;  // nullptr: the ray hits nothing
  Vector2 point;                   // world position of the hit
  Vector2 normal;                  // unit normal of the surface there, facing the ray's start
  float distance = 0.0f;           // from the ray's origin to the point, world units
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld final : public WorldService {
 public:
  /// Most corners a convex piece may have (the physics library's limit).
  static constexpr int kMaxPolygonCorners = 8;
  /// Ray length meaning "as far as it goes".
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  /// Longest ray actually cast, world units (far beyond any arena; keeps hit points precise).
  static constexpr float kMaxRayLength = 10000.0f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The closest collider on a layer of `layerMask` along the ray from `origin` in `direction`
  /// (any length) for at most `distance`. Shapes that contain the origin are not hit from inside
  /// (edges are, from both sides). A zero or non-finite direction hits nothing.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                       uint32_t layerMask = Layers::kAll);
  /// A collider on a layer of `layerMask` whose shape contains `point` (the first to have
  /// joined), or nullptr.
  Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = Layers::kAll);
  /// Moves every collider to where its object is now (the fixed step does this anyway).
  void SyncTransforms();

  size_t colliderCount() const;
  size_t bodyCount() const;
  /// Pairs of colliders touching after the last step.
  size_t contactCount() const;

  void OnFixedStep(float dt) override;
  void OnObjectFreed(GameObject& obj) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Reshape(Collider2D& c);
  void Refilter(Collider2D& c);
  bool ColliderContains(const Collider2D& c, Vector2 point) const;
  void Add(Rigidbody2D& b);
  void Remove(Rigidbody2D& b);

  struct Impl;
  std::unique_ptr<Impl> _impl;
};

namespace Physics2D {
/// PhysicsWorld::Raycast in the current World (hits nothing while nothing has joined).
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = PhysicsWorld::kUnlimited,
                     uint32_t layerMask = Layers::kAll);
/// PhysicsWorld::OverlapPoint in the current World.
Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = Layers::kAll);
}  // namespace Physics2D

}  // namespace rr
