// Vector and scalar maths for the engine layer and the game.
//
// Owns the plain value types Vector2, Vector3 and the Mathf helpers (clamp, lerp, angles...).
// Angles are in degrees unless a name says otherwise. Rotation types live in Quaternion.h.
#pragma once

#include <algorithm>
#include <cmath>

namespace rr {

namespace Mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;  // radians per degree
inline constexpr float kRad2Deg = 180.0f / kPi;  // degrees per radian
inline constexpr float kEpsilon = 1e-6f;

// Needs lo <= hi. A NaN passes through unchanged, because both comparisons are false for it.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Extrapolates outside [0, 1]: from 0 to 10 with t = 1.5 gives 15.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
/// v wrapped into [0, length).
inline float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
// Triangle wave that climbs from 0 to length and falls back, with period 2 * length. For length 3,
// v = 4 stays 4 after Repeat and gives 3 - |4 - 3| = 2. A length of 0 would divide by zero in
// Repeat.
inline float PingPong(float v, float length) {
  v = Repeat(v, length * 2.0f);
  return length - std::fabs(v - length);
}
/// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // From 350 to 10 the raw difference -340 wraps to 20. From 10 to 350 it is 340, which the next
  // line turns into -20. Exactly 180 stays positive.
  float d = Repeat(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returns the target itself on the last step, so repeated calls neither overshoot nor stop just
  // short, and callers may test for equality. A negative maxDelta fails this test and moves away
  // from the target.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is 1 or -1 and can be used as a factor without wiping out
// a value.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand but does not fall below 8e-6, so values near zero
  // can still match. At 1000 it is about 0.001; comparing 0 with 0.00001 gives false, as the gap
  // exceeds the floor.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends, so motion starts and stops gently. t = 0.25
  // becomes 0.1875 - 0.03125 = 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison of the components with no tolerance, so results of arithmetic that should
  // agree may still differ by rounding.
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths; the limit compared against must then be
  // squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // A vector of length 1e-5 or less gives zero instead of dividing by almost nothing, so callers
    // can't count on a unit length.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  /// Unsigned angle in degrees between two directions.
  static float Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // An angle to a zero vector is undefined; returning 0 here avoids the division by zero below.
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, where acos would return
    // NaN; the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  }
  /// Signed angle in degrees from a to b, counter-clockwise positive.
  static float SignedAngle(Vector2 a, Vector2 b) {
    // The sign comes from the 2D cross product: from right (1, 0) to up (0, 1) it is 1, giving
    // +90, and the reverse gives -90. Opposite vectors with a cross product of 0 give +180, since
    // Sign(0) is 1.
    float s = Mathf::Sign(a.x * b.y - a.y * b.x);
    return Angle(a, b) * s;
  }
  static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
    Vector2 d = target - cur;
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide by zero. From (0, 0) to (3, 4) with maxDelta 1, m is 5 and
    // the result is (0.6, 0.8).
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
  }
  /// A direction rotated counter-clockwise by degrees.
  Vector2 Rotated(float degrees) const {
    // The standard rotation matrix: 90 degrees takes (1, 0) to (0, 1), within rounding.
    float r = degrees * Mathf::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Together with the conversion below, the two vector types mix freely. Going to Vector2 drops z
  // silently, so passing 3D points to Vector2::Distance measures x and y alone, and a round trip
  // through Vector2 resets z to 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D/3D mix of the game
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Same cut-off as in Vector2. Quaternion::AngleAxis normalizes its axis here, so a zero axis
    // reaches it as zero.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right × up is forward (0, 0, 1), and swapping the arguments flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component; for a single number use Dot.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // Guards the division as in Vector2::MoveTowards, with z counted in the distance.
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
  }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace rr
