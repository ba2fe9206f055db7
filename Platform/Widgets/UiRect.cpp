/*
 * Turns anchors, pivot, offsets and the object's scale and rotation into a node: a rectangle
 * around the pivot and its map to the screen. Node climbs to the nearest rectangle or canvas above
 * and places this one in it, recursively, so size, bounds and point queries each work out the
 * whole chain again. The offset setters go the other way, deriving sizeDelta and anchoredPosition
 * from the edges wanted.
 */
#include "Platform/Widgets/UiRect.h"

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Widgets/Canvas.h"

namespace Platform::Widgets {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UiNode UiRect::PlaceIn(const UiNode& parent) const {
  const Rect& p = parent.rect;
  const Vec2 origin{p.x, p.y}, size{p.width, p.height};
  const Vec2 boxMin = origin + Mul(size, anchorMin);
  const Vec2 boxMax = origin + Mul(size, anchorMax);
  const Vec2 own = (boxMax - boxMin) + sizeDelta;
  // For a parent 800 wide starting at 0, anchors of 0.25 and 0.75 span 200 to 600. A sizeDelta of
  // -40 makes the width 360, and a pivot of 0.5 with an anchoredPosition of 10 lands at 410, so
  // the edges are 230 and 590.
  const Vec2 at = boxMin + Mul(boxMax - boxMin, pivot) + anchoredPosition;
  const Transform& t = GetObject().transform;
  UiNode node;
  node.rect = {-pivot.x * own.x, -pivot.y * own.y, own.x, own.y};
  node.toScreen = parent.toScreen *
                  Affine::Compose({at.x, at.y, 0}, {t.localScale.x, t.localScale.y, 1}, t.localRotationZ);
  node.canvasScale = parent.canvasScale;
  return node;
}

UiNode UiRect::Node() const {
  const Object& self = GetObject();
  // A canvas's own rectangle comes from the canvas; its anchors and sizeDelta play no part here.
  if (const Canvas* canvas = self.GetComponent<Canvas>()) return canvas->RootNode();
  for (const Object* o = self.GetParent(); o; o = o->GetParent()) {
    if (const UiRect* r = o->GetComponent<UiRect>()) return PlaceIn(r->Node());
    if (const Canvas* c = o->GetComponent<Canvas>()) return PlaceIn(c->RootNode());
  }
  // Outside any canvas the screen is the parent, one unit a pixel.
  const Screen& screen = self.GetRuntime().GetScreen();
  UiNode root;
  root.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  return PlaceIn(root);
}

Vec2 UiRect::Size() const {
  const Rect r = GetRect();
  return {r.width, r.height};
}

Rect UiRect::GetWorldRect() const {
  const UiNode node = Node();
  return Render::TransformedBounds(node.toScreen, node.rect);
}

Vec2 UiRect::ScreenToLocalPoint(Vec2 p) const {
  const Vec3 local = Node().toScreen.Inverse().Apply({p.x, p.y});
  return {local.x, local.y};
}

bool UiRect::ContainsScreenPoint(Vec2 p) const { return Node().Contains(p); }

Vec2 UiRect::OffsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }

Vec2 UiRect::OffsetMax() const { return Mul(sizeDelta, Vec2{1, 1} - pivot) + anchoredPosition; }

void UiRect::SetOffsetMin(Vec2 offset) {
  Changes::Bump();
  // Read before anything changes, because it depends on both fields assigned below; this keeps the
  // upper-right corner still. With size 100, pivot 0.5 and position 0, a new minimum of -30 gives
  // size 80 and position 10, and the maximum stays 50.
  const Vec2 max = OffsetMax();
  sizeDelta = max - offset;
  anchoredPosition = offset + Mul(sizeDelta, pivot);
}

void UiRect::SetOffsetMax(Vec2 offset) {
  Changes::Bump();
  const Vec2 min = OffsetMin();
  sizeDelta = offset - min;
  anchoredPosition = min + Mul(sizeDelta, pivot);
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({left, bottom});
  // Insets count inwards but upper-right offsets count outwards, hence the signs.
  SetOffsetMax({-right, -top});
}

UiRect* UiRect::ParentRect() const {
  if (GetObject().GetComponent<Canvas>()) return nullptr;
  for (const Object* o = GetObject().GetParent(); o; o = o->GetParent()) {
    if (UiRect* r = o->GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

Canvas* UiRect::GetCanvas() const {
  for (const Object* o = &GetObject(); o; o = o->GetParent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace Platform::Widgets
