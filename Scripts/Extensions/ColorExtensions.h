/*
 * Copies a colour with another alpha; the caller's own colour stays as it was.
 */
#pragma once

#include "Platform/Core/Math.h"

namespace Extensions {

class ColorExtensions {
 public:
  static Platform::Color CopyWithAlpha(Platform::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace Extensions
