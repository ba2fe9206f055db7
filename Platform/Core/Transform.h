#pragma once

#include <cmath>
#include <numbers>

#include "Platform/Core/Math.h"

namespace Platform {

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) with z carried
// along: everything in the game lies in planes facing the camera.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

  static Affine Compose(Vec3 position, Vec3 scale, float rotationZDegrees) {
    // Most objects stand upright; the sine and cosine of nought are exact.
    const bool upright = rotationZDegrees == 0;
    const float rad = rotationZDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = upright ? 1.0f : std::cos(rad), sn = upright ? 0.0f : std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z};
  }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  // The inverse map; a degenerate (zero-scale) map inverts to the identity
  // so that a collapsed parent cannot produce NaNs.
  Affine Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
  }
  Vec2 ScaleXY() const { return {std::hypot(a, b), std::hypot(c, d)}; }
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
};

struct Transform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotationZ = 0;  // degrees, counter-clockwise

  Affine Local() const { return Affine::Compose(localPosition, localScale, localRotationZ); }
};

}  // namespace Platform
