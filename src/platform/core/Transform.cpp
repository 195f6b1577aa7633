#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace rr {

// Each matrix column is scaled by its own axis, so a point is scaled first, then rotated, then
// moved. The rotation formula needs a unit quaternion.
Affine Affine::TRS(Vector3 pos, const Quaternion& q, Vector3 s) {
  Affine a;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  float r[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
  float sc[3] = {s.x, s.y, s.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
  a.t = pos;
  return a;
}

// The product applies `o` first and this map second, which is why the translation of `o` goes
// through the whole of this map.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  r.t = Point(o.t);
  return r;
}

Affine Affine::inverse() const {
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Affine r;
  // For a scaled rotation the determinant is the product of the scales: 0.001 on each axis gives
  // 1e-9 and still inverts, 0.00001 gives 1e-15 and yields the identity.
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // Undoing "linear part, then + t" means subtracting t first, which equals adding -inverse(t).
  // The linear part of r must be complete before this line.
  r.t = -r.Vector(t);
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = _owner.parent();
  return p ? &p->transform() : nullptr;
}

const Transform::LocalCache& Transform::Local() const {
  if (!_localCached) {
    _local.rotation = Quaternion::Euler(_localEuler);
    _local.map = Affine::TRS(_localPosition, _local.rotation, _localScale);
    _localCached = true;
  }
  return _local;
}

Affine Transform::localToWorld() const {
  const Affine& local = Local().map;
  const Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  SetLocalRotation(p ? p->rotation().inverse() * world : world);
}

namespace {
// True when the chain from `t` up turns only about z, so world z angles simply add up.
bool PlanarChain(const Transform* t) {
  for (; t; t = t->parent()) {
    Vector3 e = t->localEulerAngles();
    if (e.x != 0.0f || e.y != 0.0f) return false;
  }
  return true;
}
}  // namespace

Vector3 Transform::eulerAngles() const {
  // The sum keeps whole turns: a parent at 300 and a child at 100 give 400, although the rotation
  // itself equals 40.
  if (PlanarChain(this)) {
    float z = 0.0f;
    for (const Transform* t = this; t; t = t->parent()) z += t->_localEuler.z;
    return {0, 0, z};
  }
  return rotation().eulerAngles();
}

void Transform::SetEulerAngles(Vector3 e) {
  const Transform* p = parent();
  if (e.x == 0.0f && e.y == 0.0f && PlanarChain(p)) {
    SetLocalEulerAngles({0, 0, e.z - (p ? p->eulerAngles().z : 0.0f)});
    return;
  }
  SetRotation(Quaternion::Euler(e));
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

void Transform::SetUp(Vector3 dir) {
  Vector2 d = Vector2(dir).normalized();
  // A zero direction has no angle, so the rotation is kept.
  if (d.sqrMagnitude() == 0.0f) return;
  // The up axis turned by angle a points to (-sin a, cos a), hence the swapped arguments:
  // direction (1, 0) gives -90 degrees.
  SetEulerAngles({0, 0, std::atan2(-d.x, d.y) * Mathf::kRad2Deg});
}

void Transform::SetRight(Vector3 dir) {
  Vector2 d = Vector2(dir).normalized();
  if (d.sqrMagnitude() == 0.0f) return;
  SetEulerAngles({0, 0, std::atan2(d.y, d.x) * Mathf::kRad2Deg});
}

void Transform::SetParent(Transform* p, bool keepWorld) { _owner.SetParent(p ? &p->gameObject() : nullptr, keepWorld); }
int Transform::childCount() const { return static_cast<int>(_owner.children().size()); }
Transform* Transform::GetChild(int i) const {
  const auto& c = _owner.children();
  return (i >= 0 && i < static_cast<int>(c.size())) ? &c[static_cast<size_t>(i)]->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* g = _owner.FindChild(path);
  return g ? &g->transform() : nullptr;
}

}  // namespace rr
