#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Widgets/UiNode.h"

namespace Platform::Widgets {

class UiRect;

// The root of a user-interface tree, covering the whole screen; or, under
// another rectangle, a tree drawn on its own (by its sort order) but laid
// out inside that rectangle at its scale, as any rectangle is. Layout
// units become pixels through ScaleFactor(): with scaleWithScreenSize, the
// screen is compared with the reference resolution by width and by height,
// and the two ratios are blended in log space by matchWidthOrHeight
// (0 follows the width, 1 the height), as common engines do. Canvases are
// drawn over the world, lowest sortOrder first.
//
// A top-level canvas keeps a UiRect on its object (added when missing)
// whose sizeDelta is the canvas's size in layout units, brought up to date
// every frame while the canvas is active; a nested one's UiRect is placed by
// its anchors (stretched over the parent when it was missing).
class Canvas : public Cloneable<Canvas> {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  int sortOrder = 0;
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  // Instead: the screen's shorter side against the reference's shorter
  // side, whichever way the screen is turned. The layout is then at least
  // that side long both ways, and a button keeps its size in pixels when a
  // phone is turned (matching by width or height would shrink a portrait
  // design into a landscape screen).
  bool matchShorterSide = false;
  float constantScaleFactor = 1;  // without scaleWithScreenSize

  float ScaleFactor() const;
  static float ScaleFactorFor(Vec2 screenPixels, Vec2 referenceResolution, float matchWidthOrHeight);
  static float ShorterSideScaleFor(Vec2 screenPixels, Vec2 referenceResolution);
  // The screen in layout units.
  Vec2 LayoutSize() const;
  UiNode RootNode() const;
  // Writes the canvas size into its rectangle.
  void SyncRect();

  uint64_t CreationIndex() const { return creation_; }
  // The nearest rectangle above this canvas; nullptr for a top-level one.
  const UiRect* ParentLayout() const;
  // The active canvases of a runtime, in drawing order.
  static void Collect(const Runtime& runtime, std::vector<Canvas*>& out);

 protected:
  void Awake() override;
  void OnEnable() override { SyncRect(); }
  void Update() override {
    RestUntilChange();
    SyncRect();
  }

 private:
  void Register();
  uint64_t creation_;
};

}  // namespace Platform::Widgets
