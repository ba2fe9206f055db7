/*
 * Copies a vector with some components replaced; the ones not named keep their values.
 */
#pragma once

#include "Platform/Core/Math.h"

namespace Extensions {

class Vector3Extensions {
 public:
  static Platform::Vec3 CopyWithXY(Platform::Vec3 vector, Platform::Vec2 xy) {
    return {xy.x, xy.y, vector.z};
  }
  static Platform::Vec3 CopyWithZ(Platform::Vec3 vector, float z) { return {vector.x, vector.y, z}; }
};

}  // namespace Extensions
