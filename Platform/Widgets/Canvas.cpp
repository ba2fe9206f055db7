/*
 * Works out the scale, size and root node of each canvas, from the screen for a top-level one and
 * from the nearest UiRect above it for a nested one. LayoutSize and RootNode build on ScaleFactor,
 * and SyncRect writes the result into the canvas's own UiRect. Construction and destruction keep a
 * registry in the current runtime, which Collect filters and sorts into drawing order.
 */
#include "Platform/Widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Widgets {
namespace {
// The current runtime's canvases, and the count of those it has made.
struct Canvases {
  std::vector<Canvas*> all;
  uint64_t nextCreation = 1;
};
std::vector<Canvas*>& Registry() { return Runtime::Current().ModuleState<Canvases>().all; }
uint64_t NextCreation() { return Runtime::Current().ModuleState<Canvases>().nextCreation++; }
}  // namespace

Canvas::Canvas() : creation_(NextCreation()) { Register(); }

// The copy takes a creation number of its own rather than the source's, so the two never tie in
// Collect.
Canvas::Canvas(const Canvas& other)
    : Cloneable<Canvas>(other),
      sortOrder(other.sortOrder),
      scaleWithScreenSize(other.scaleWithScreenSize),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      matchShorterSide(other.matchShorterSide),
      constantScaleFactor(other.constantScaleFactor),
      creation_(NextCreation()) {
  Register();
}

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::Register() { Registry().push_back(this); }

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending logarithms makes a doubling and a halving cancel out: ratios 2 and 0.5 at match 0.5
  // give log values 1 and -1, blended to 0, so a scale of 1, where a plain average would give
  // 1.25.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(logWidth, logHeight, std::clamp(match, 0.0f, 1.0f)));
}

float Canvas::ShorterSideScaleFor(Vec2 screen, Vec2 reference) {
  const float side = std::min(reference.x, reference.y);
  if (screen.x <= 0 || screen.y <= 0 || side <= 0) return 1;
  // A 1920 by 1080 screen against a 1080 by 1920 reference gives 1080 / 1080 = 1, the same as
  // upright.
  return std::min(screen.x, screen.y) / side;
}

const UiRect* Canvas::ParentLayout() const {
  // The walk starts at the parent, so the canvas's own UiRect does not make it count as nested.
  for (const Object* o = GetObject().GetParent(); o; o = o->GetParent()) {
    if (const UiRect* r = o->GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

float Canvas::ScaleFactor() const {
  if (const UiRect* parent = ParentLayout()) return parent->Node().canvasScale;
  if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
  const Screen& s = GetRuntime().GetScreen();
  if (matchShorterSide)
    return ShorterSideScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)},
                               referenceResolution);
  return ScaleFactorFor({static_cast<float>(s.width), static_cast<float>(s.height)}, referenceResolution,
                        matchWidthOrHeight);
}

Vec2 Canvas::LayoutSize() const {
  // RootNode asks for LayoutSize only when there is no parent layout, and this branch asks for
  // RootNode only when there is one, so the two never call each other in a circle.
  if (ParentLayout()) {
    const Rect r = RootNode().rect;
    return {r.width, r.height};
  }
  const Screen& s = GetRuntime().GetScreen();
  const float scale = ScaleFactor();
  return {static_cast<float>(s.width) / scale, static_cast<float>(s.height) / scale};
}

UiNode Canvas::RootNode() const {
  if (const UiRect* parent = ParentLayout()) {
    // Nested: laid out in its parent like any rectangle, at its scale.
    const UiNode outer = parent->Node();
    const UiRect* own = GetObject().GetComponent<UiRect>();
    return own ? own->PlaceIn(outer) : outer;
  }
  const Screen& s = GetRuntime().GetScreen();
  const float scale = ScaleFactor();
  const Vec2 size = LayoutSize();
  UiNode node;
  // The layout origin is the middle of the canvas. On a 1080 by 1920 screen at scale 1 the
  // rectangle starts at (-540, -960), and toScreen moves that corner to pixel (0, 0).
  node.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  node.toScreen = Affine::Compose({static_cast<float>(s.width) / 2, static_cast<float>(s.height) / 2, 0},
                                  {scale, scale, 1}, 0);
  node.canvasScale = scale;
  return node;
}

void Canvas::SyncRect() {
  UiRect* rect = GetObject().GetComponent<UiRect>();
  if (!rect || ParentLayout()) return;
  const Vec2 size = LayoutSize();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size;
  // Half the size goes with the centred pivot and the zero anchors set above; the three must
  // change together.
  rect->anchoredPosition = size * 0.5f;
}

void Canvas::Awake() {
  if (!GetObject().GetComponent<UiRect>()) {
    UiRect& rect = GetObject().AddComponent<UiRect>();
    // Only a rectangle added here is stretched; one that was already on the object keeps its
    // anchors.
    if (ParentLayout()) rect.Stretch();
  }
  SyncRect();
}

void Canvas::Collect(const Runtime& runtime, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry()) {
    if (c->IsActiveAndEnabled() && &c->GetRuntime() == &runtime) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    // std::sort does not keep equal elements in order, so creation order settles equal sort orders
    // and the drawing order stays the same from frame to frame.
    return a->creation_ < b->creation_;
  });
}

}  // namespace Platform::Widgets
