#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"

namespace Platform::Render {

// An orthographic camera looking at the world's xy plane. The world origin
// (or the camera object's position, when it moves) is at the centre of the
// screen; orthographicSize is half the height the screen shows. Screen
// points are pixels with the origin at the lower-left corner.
class Camera : public Cloneable<Camera> {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x121418);

  // Screen width over height.
  float Aspect() const;
  float WorldHeight() const { return 2 * orthographicSize; }
  float WorldWidth() const { return WorldHeight() * Aspect(); }
  float PixelsPerUnit() const;

  // On the game's plane, z = 0.
  Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // World units to screen pixels (lower-left origin).
  Affine WorldToScreen() const;

  // The first active camera found in the loaded scenes, scene by scene in
  // load order; nullptr when there is none.
  static Camera* Main();
  static Camera* Main(const Runtime& runtime);

 private:
  Vec2 ScreenSize() const;
  void Register();
  uint64_t creation_;
};

}  // namespace Platform::Render
