/*
 * Keeps a list of living cameras per runtime, which constructors join and the destructor leaves,
 * and picks the main camera from it. The conversions between world and screen share one scale and
 * put the camera object's position at the screen's centre, so each undoes the other on the plane.
 */
#include "Platform/Render/Camera.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Runtime.h"

namespace Platform::Render {
namespace {
// The current runtime's cameras, and the count of those it has made.
struct Cameras {
  std::vector<Camera*> all;
  uint64_t nextCreation = 1;
};
std::vector<Camera*>& Registry() { return Runtime::Current().ModuleState<Cameras>().all; }
uint64_t NextCreation() { return Runtime::Current().ModuleState<Cameras>().nextCreation++; }
}  // namespace

Camera::Camera() : creation_(NextCreation()) { Register(); }

// A copy takes its own number and list entry; a shared number would tie with the original in Main.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      creation_(NextCreation()) {
  Register();
}

void Camera::Register() { Registry().push_back(this); }

// The runtime that was current at construction must be current here too, or its list keeps a
// dangling pointer.
Camera::~Camera() { std::erase(Registry(), this); }

Vec2 Camera::ScreenSize() const {
  const Screen& screen = GetRuntime().GetScreen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::Aspect() const {
  const Vec2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.0f;
}

// A screen 720 pixels high with size 5 gives 720 / 10 = 72.
float Camera::PixelsPerUnit() const { return orthographicSize > 0 ? ScreenSize().y / WorldHeight() : 1.0f; }

Affine Camera::WorldToScreen() const {
  const Vec2 s = ScreenSize();
  const float ppu = PixelsPerUnit();
  const Vec3 at = GetObject().GetWorldPosition();
  return {ppu, 0, 0, ppu, s.x / 2 - at.x * ppu, s.y / 2 - at.y * ppu, 0};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
  const Vec2 s = ScreenSize();
  const float ppu = PixelsPerUnit();
  const Vec3 at = GetObject().GetWorldPosition();
  return {at.x + (p.x - s.x / 2) / ppu, at.y + (p.y - s.y / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  const Vec3 p = WorldToScreen().Apply(w);
  return {p.x, p.y};
}

Camera* Camera::Main() {
  const Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(const Runtime& runtime) {
  for (const Scene* scene : runtime.LoadedScenes()) {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
      if (!c->IsActiveAndEnabled() || &c->GetObject().GetScene() != scene) continue;
      // The oldest camera wins within a scene; a later scene counts only when the earlier ones
      // have no active camera.
      if (!best || c->creation_ < best->creation_) best = c;
    }
    if (best) return best;
  }
  return nullptr;
}

}  // namespace Platform::Render
