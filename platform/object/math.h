#pragma once
// Small vector, quaternion and affine types for scene transforms.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
  bool is_zero() const { return x == 0.0f && y == 0.0f; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
  Quat operator*(const Quat& o) const;
  Quat inverse() const { return {w, -x, -y, -z}; }
  Vec3 rotate(const Vec3& v) const;
  // Euler angles in degrees, applied about z, then x, then y.
  static Quat from_euler(const Vec3& degrees);
  Vec3 to_euler() const;
};

// Rotation and per-axis scale then translation, as a 3x4 matrix.
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  static Affine trs(const Vec3& t, const Quat& r, const Vec3& s);
  Affine operator*(const Affine& o) const;
  Vec3 apply(const Vec3& p) const;
};

// Reciprocal that maps 0 to 0, so a zero scale never divides by zero.
inline float safe_reciprocal(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

// Angle in degrees folded into (-180, 180].
float wrap_degrees(float a);

}  // namespace engine
