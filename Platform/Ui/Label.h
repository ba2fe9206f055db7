#pragma once

#include <optional>
#include <string>

#include "Platform/Render/TextAlignment.h"
#include "Platform/Render/TextBlock.h"
#include "Platform/Render/TextDrawing.h"
#include "Platform/Ui/Graphic.h"

namespace Platform::Ui {

// Text in its object's rectangle: aligned, wrapped at the rectangle's width
// unless told not to (text that does not fit runs over the edges rather
// than vanishing), with named links marked up as
// <link="privacy">Privacy</link>. The font size is in layout units.
// Unlike images, labels do not take taps unless raycastTarget is set.
class Label : public Cloneable<Label, Graphic> {
 public:
  explicit Label(std::string text = "", float fontSize = 36, Color color = {});

  std::string text;
  float fontSize;
  bool bold = false;
  Render::HorizontalAlignment horizontalAlignment = Render::HorizontalAlignment::Center;
  Render::VerticalAlignment verticalAlignment = Render::VerticalAlignment::Middle;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's own line distance
  // How links are drawn; by default like the text around them.
  Render::LinkStyle linkStyle;

  // The link under a screen point (pixels, lower-left origin), if any.
  std::optional<std::string> FindLinkAt(Vec2 screenPoint);
  // The size the text takes at the current width, in layout units.
  float PreferredHeight();
  float PreferredWidth();

  void DrawUi(Render::DrawContext& context, const UiNode& node) override;

 private:
  const Render::TextLayout* Layout(const UiNode& node);
  std::optional<UiNode> OwnNode() const;

  Render::TextBlock block_;
};

}  // namespace Platform::Ui
