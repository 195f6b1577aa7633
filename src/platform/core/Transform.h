// Transform: where a GameObject sits, relative to its parent: local position (3D), local
// rotation as Euler degrees about x, y, z (the game turns almost only about z), local scale,
// and everything derived through the parent chain (world position, rotation, scale, point and
// direction conversion, the "up" and "right" axes).
//
// A Transform is part of its GameObject (never separate); the hierarchy itself (parent,
// children) is kept by the GameObject and mirrored here for convenience. World values are
// computed on demand by walking the parent chain, which is cheap at the game's shallow depths;
// each link's local map is kept from its last change.
#pragma once

#include <string_view>

#include "platform/base/Math.h"
#include "platform/base/Quaternion.h"

namespace rr {

class GameObject;

/// An affine map (3x3 linear part + translation) from a local space to the world.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 t;

  static Affine TRS(Vector3 pos, const Quaternion& rot, Vector3 scale);
  Affine operator*(const Affine& o) const;
  Vector3 Point(Vector3 p) const { return Vector(p) + t; }
  Vector3 Vector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  /// Inverse map; a degenerate (zero-scale) map inverts to the identity.
  Affine inverse() const;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return _owner; }

  // Local placement.
  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) {
    _localPosition = p;
    _local.map.t = p;  // the map's translation is the position itself: its rotation and scale stay
  }
  /// Local rotation in degrees about x, y, z, as set (not wrapped).
  Vector3 localEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vector3 e) {
    _localEuler = e;
    _localCached = false;
  }
  Quaternion localRotation() const { return Local().rotation; }
  void SetLocalRotation(const Quaternion& q) { SetLocalEulerAngles(q.eulerAngles()); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) {
    _localScale = s;
    _localCached = false;
  }

  // World placement.
  Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& worldRotation);
  /// World rotation in Euler degrees; for a pure z rotation chain, z is the plain sum of angles.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 worldEuler);
  /// World scale, approximated componentwise through the chain (exact without skew).
  Vector3 lossyScale() const;

  /// Local-to-world map of this transform.
  Affine localToWorld() const;
  Vector3 TransformPoint(Vector3 local) const { return localToWorld().Point(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return localToWorld().inverse().Point(world); }
  /// Direction from local to world: rotation only, no scale.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
  /// Vector from local to world: rotation and scale.
  Vector3 TransformVector(Vector3 v) const { return localToWorld().Vector(v); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  void SetUp(Vector3 dir);
  void SetRight(Vector3 dir);

  /// Moves by `delta` in world space.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  /// Adds Euler degrees to the local rotation.
  void Rotate(Vector3 eulerDelta) { SetLocalEulerAngles(_localEuler + eulerDelta); }

  // Hierarchy shortcuts (the GameObject owns the hierarchy).
  Transform* parent() const;
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Descendant by a "/"-separated path of names ("Mask/Fill"), or nullptr.
  Transform* Find(std::string_view path) const;

 private:
  // The local rotation and map, worked out from the local values once after each change (the
  // same arithmetic as on demand, so the same numbers): every world query walks the chain of
  // them, and most objects change far less often than they are asked about.
  struct LocalCache {
    Quaternion rotation;
    Affine map;
  };
  const LocalCache& Local() const;

  GameObject& _owner;
  Vector3 _localPosition;
  Vector3 _localEuler;
  Vector3 _localScale{1, 1, 1};
  mutable LocalCache _local;
  mutable bool _localCached = false;
};

}  // namespace rr
