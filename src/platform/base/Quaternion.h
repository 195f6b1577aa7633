// Rotations: a unit quaternion with conversions from and to Euler angles in degrees.
//
// Euler angles are applied z first, then x, then y (so a pure z angle is the 2D rotation the
// game uses almost everywhere). Transform.h stores local rotations as Euler angles and uses
// this type to compose them through the hierarchy.
#pragma once

#include "platform/base/Math.h"

namespace rr {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  /// Rotation of `degrees` about a unit axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    float h = degrees * Mathf::kDeg2Rad * 0.5f, s = std::sin(h);
    Vector3 a = axis.normalized();
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  /// Rotation from Euler degrees, applied z, then x, then y.
  static Quaternion Euler(Vector3 e) {
    return AngleAxis(e.y, Vector3::up()) * AngleAxis(e.x, Vector3::right()) * AngleAxis(e.z, Vector3::forward());
  }
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

  /// Euler degrees of this rotation (each in [0, 360)), the inverse of Euler().
  Vector3 eulerAngles() const {
    // Rotation matrix entries of q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
      // Gimbal lock: put everything in y, none in z.
      ex = std::asin(sinX);
      ey = std::atan2(2.0f * (x * z - w * y) * -1.0f, 1.0f - 2.0f * (y * y + z * z));
      ez = 0.0f;
    } else {
      ex = std::asin(sinX);
      ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
      ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float rad) {
      float d = rad * Mathf::kRad2Deg;
      d = Mathf::Repeat(d, 360.0f);
      return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
  }

  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-8f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
  }
  /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) {
      return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }
};

}  // namespace rr
