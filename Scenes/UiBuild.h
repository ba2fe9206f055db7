/*
 * Assembles user-interface pieces as child objects of a given parent. Rect creates the child and
 * its rectangle, Full and TextRect go through Rect, and Text puts a label on a rectangle that
 * exists already. Button dresses an existing rectangle with a background, an icon and a caption,
 * using the other helpers for its parts. No state is kept here: each helper returns a reference to
 * the component it added, so the caller can go on adjusting it.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"

// Small steps that assemble user-interface objects in the scenes.
namespace Scenes::UiBuild {

inline Platform::Widgets::UiRect& Rect(Platform::Object& parent, const std::string& name,
                                       Platform::Vec2 anchorMin, Platform::Vec2 anchorMax,
                                       Platform::Vec2 sizeDelta, Platform::Vec2 position = {0, 0},
                                       Platform::Vec2 pivot = {0.5f, 0.5f}) {
  auto& r = parent.CreateChild(name).AddComponent<Platform::Widgets::UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = sizeDelta;
  r.anchoredPosition = position;
  r.pivot = pivot;
  return r;
}

// Covering the parent.
inline Platform::Widgets::UiRect& Full(Platform::Object& parent, const std::string& name) {
  // Anchors on opposite corners with no extra size leave no margin; Button insets such a rectangle
  // afterwards through its offsets.
  return Rect(parent, name, {0, 0}, {1, 1}, {0, 0});
}

// The label joins the rectangle's own object instead of a new child, so no second rectangle has to
// be kept in step.
inline Platform::Widgets::Label& Text(
    Platform::Widgets::UiRect& rect, const std::string& text, float size, Platform::Color color,
    bool bold = false,
    Platform::Render::HorizontalAlignment align = Platform::Render::HorizontalAlignment::Center) {
  auto& label = rect.GetObject().AddComponent<Platform::Widgets::Label>(text, size, color);
  label.bold = bold;
  label.horizontalAlignment = align;
  return label;
}

// A label filling a new rectangle.
inline Platform::Widgets::Label& TextRect(
    Platform::Object& parent, const std::string& name, Platform::Vec2 anchorMin, Platform::Vec2 anchorMax,
    Platform::Vec2 sizeDelta, Platform::Vec2 position, const std::string& text, float size,
    Platform::Color color, bool bold = false,
    Platform::Render::HorizontalAlignment align = Platform::Render::HorizontalAlignment::Center) {
  return Text(Rect(parent, name, anchorMin, anchorMax, sizeDelta, position), text, size, color, bold, align);
}

// A rounded button with an icon, a caption or both, side by side.
struct ButtonLook {
  Platform::Color background;
  Platform::Color foreground;
  float cornerRadius = 0.3f;
  float fontSize = 40;
};

// The rectangle needs its sizeDelta before this call, because icon and padding are measured from
// it once. One made by Full has a height of 0 here, which would give an icon of no size.
inline Platform::Widgets::Button& Button(Platform::Widgets::UiRect& rect, const ButtonLook& look,
                                         std::shared_ptr<const Platform::Render::PixelIcon> icon,
                                         const std::string& caption, std::function<void()> onClick) {
  Platform::Object& o = rect.GetObject();
  auto& image =
      o.AddComponent<Platform::Widgets::Image>(look.background, Platform::Render::Shape::RoundedSquare);
  image.cornerRadius = look.cornerRadius;
  auto& button = o.AddComponent<Platform::Widgets::Button>(std::move(onClick));
  button.targetImage = &image;
  const float h = rect.sizeDelta.y;
  // Remembered now because the icon pointer is moved into the glyph before the caption asks
  // whether there is one.
  const bool withIcon = icon != nullptr;
  // The icon keeps a modest size however tall the button is, and the
  // caption takes what is left right of it, shrinking rather than running
  // into the icon or over the edge.
  const float side = std::min(h * 0.42f, 60.0f);
  // A height of 100 gives a side of 42 and a pad of 25; at 200 both limits apply, giving 60 and
  // 36.
  const float pad = std::min(h * 0.25f, 36.0f);
  if (withIcon) {
    // Alone, the icon sits in the middle. Beside a caption it hangs from the left edge: at height
    // 100 its centre is 25 + 21 = 46 from there.
    auto& iconRect = caption.empty()
                         ? Rect(o, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {side, side})
                         : Rect(o, "Icon", {0, 0.5f}, {0, 0.5f}, {side, side}, {pad + side / 2, 0});
    auto& glyph = iconRect.GetObject().AddComponent<Platform::Widgets::Image>(look.foreground,
                                                                              Platform::Render::Shape::Icon);
    glyph.icon = std::move(icon);
    glyph.raycastTarget = false;
  }
  if (!caption.empty()) {
    auto& text = Full(o, "Caption");
    // At height 100 the caption starts at 25 + 42 + 16 = 83 with an icon and at 25 without.
    text.SetOffsetMin({withIcon ? pad + side + 16 : pad, 0});
    text.SetOffsetMax({-pad, 0});
    auto& label = Text(text, caption, look.fontSize, look.foreground, true);
    label.wrap = false;
    label.shrinkToFit = true;
    // The default size of 40 may shrink to 24.
    label.minFontSize = look.fontSize * 0.6f;
  }
  return button;
}

}  // namespace Scenes::UiBuild
