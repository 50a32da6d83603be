/*
 * Turns positions, Euler angles and scales into 3x4 matrices that can be chained and applied to
 * points. Angles come in as degrees and become a quaternion, with which trs rotates the scaled
 * axes to fill the matrix. In both products the right-hand operand acts first, so a parent's
 * matrix goes to the left of its child's.
 */
#include "platform/object/math.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quat axis_angle(float ax, float ay, float az, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  // Most objects turn about z alone: sin(+-0) is +-0 and cos(+-0) is 1
  // exactly, without the library's sincos for the other two axes.
  const float s = half == 0.0f ? half : std::sin(half);
  return {half == 0.0f ? 1.0f : std::cos(half), ax * s, ay * s, az * s};
}
}  // namespace

Quat Quat::operator*(const Quat& o) const {
  return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Treats v as a quaternion with w = 0 and computes q * p * q^-1. Since inverse() just negates x, y
// and z, q must have unit length; otherwise the result is scaled by its squared length.
Vec3 Quat::rotate(const Vec3& v) const {
  const Quat p{0, v.x, v.y, v.z};
  const Quat r = (*this) * p * inverse();
  return {r.x, r.y, r.z};
}

Quat Quat::from_euler(const Vec3& d) {
  // z first, then x, then y: q = qy * qx * qz.
  return axis_angle(0, 1, 0, d.y) * axis_angle(1, 0, 0, d.x) * axis_angle(0, 0, 1, d.z);
}

Vec3 Quat::to_euler() const {
  // Inverse of from_euler for the z-x-y order.
  const float sinx = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float clamped = sinx > 1.0f ? 1.0f : (sinx < -1.0f ? -1.0f : sinx);
  const float ex = std::asin(clamped);
  float ey, ez;
  if (std::fabs(clamped) < 0.99999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Within about 0.26 degrees of x = +-90, y and z turn about the same axis and can't be told
    // apart, so y takes the whole turn and z is 0.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  return {wrap_degrees(ex * kRadToDeg), wrap_degrees(ey * kRadToDeg), wrap_degrees(ez * kRadToDeg)};
}

Affine Affine::trs(const Vec3& t, const Quat& r, const Vec3& s) {
  const Vec3 cx = r.rotate({s.x, 0, 0});
  const Vec3 cy = r.rotate({0, s.y, 0});
  const Vec3 cz = r.rotate({0, 0, s.z});
  Affine a;
  a.m[0][0] = cx.x; a.m[0][1] = cy.x; a.m[0][2] = cz.x; a.m[0][3] = t.x;
  a.m[1][0] = cx.y; a.m[1][1] = cy.y; a.m[1][2] = cz.y; a.m[1][3] = t.y;
  a.m[2][0] = cx.z; a.m[2][1] = cy.z; a.m[2][2] = cz.z; a.m[2][3] = t.z;
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      // The bottom row, which is not stored, is 0 0 0 1, so just the last column picks up this
      // matrix's translation.
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

Vec3 Affine::apply(const Vec3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

float wrap_degrees(float a) {
  if (!std::isfinite(a)) return 0.0f;
  float r = std::fmod(a, 360.0f);
  // fmod keeps the sign and leaves less than a full turn, so one shift is enough: 270 becomes -90,
  // and -180 becomes 180.
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}

}  // namespace engine
