#pragma once

#include <optional>
#include <string>

#include "Platform/Core/Changes.h"
#include "Platform/Render/TextAlignment.h"
#include "Platform/Render/TextBlock.h"
#include "Platform/Render/TextDrawing.h"
#include "Platform/Widgets/Graphic.h"

namespace Platform::Widgets {

// Text in its object's rectangle: aligned, wrapped at the rectangle's width
// unless told not to (text that does not fit runs over the edges rather
// than vanishing, unless shrinkToFit), with named links marked up as
// <link="privacy">Privacy</link>. The font size is in layout units.
// Unlike images, labels do not take taps unless raycastTarget is set.
class Label : public Cloneable<Label, Graphic> {
 public:
  explicit Label(std::string text = "", float fontSize = 36, Color color = {});

  std::string text;
  float fontSize;
  // Gives the label another text, counting the change when there is one
  // (see Changes): for texts that change outside input, tweens and
  // sequences, such as a countdown.
  void SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changes::Bump();
  }
  bool bold = false;
  Render::HorizontalAlignment horizontalAlignment = Render::HorizontalAlignment::Center;
  Render::VerticalAlignment verticalAlignment = Render::VerticalAlignment::Middle;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's own line distance
  // How links are drawn; by default like the text around them.
  Render::LinkStyle linkStyle;
  // Draws the text smaller, down to minFontSize, where fontSize would not
  // fit the rectangle: for texts whose length the layout cannot know (a
  // pack's name, a translation) on screens of any width.
  bool shrinkToFit = false;
  float minFontSize = 1;

  // The link under a screen point (pixels, lower-left origin), if any.
  std::optional<std::string> FindLinkAt(Vec2 screenPoint);
  // The size the text takes at the current width, in layout units.
  float PreferredHeight();
  float PreferredWidth();
  // The font size the text is drawn at: fontSize, or less to fit.
  float DrawnFontSize();
  // Where the text's lines lie, in screen pixels (lower-left origin); none
  // when nothing is drawn.
  std::optional<Rect> DrawnTextRect();

  void DrawUi(Render::DrawContext& context, const UiNode& node) override;

 private:
  const Render::TextLayout* Layout(const UiNode& node);
  // Whether no line of the text can reach the part of the screen drawn on,
  // told without laying it out.
  bool SurelyOutOfView(const Render::DrawContext& context, const UiNode& node) const;
  int FittedPixelSize(const UiNode& node, int pixels, std::optional<int> wrapWidth);
  std::optional<UiNode> OwnNode() const;

  // What the last fitting was made for, and its outcome.
  struct Fit {
    std::string text;
    int maxPixels = 0, minPixels = 0;
    bool bold = false;
    std::optional<int> wrapWidth;
    float lineSpacing = 0, width = 0, height = 0;
    unsigned generation = 0;
    int pixels = 0;
    bool operator==(const Fit& o) const {
      return text == o.text && maxPixels == o.maxPixels && minPixels == o.minPixels && bold == o.bold &&
             wrapWidth == o.wrapWidth && lineSpacing == o.lineSpacing && width == o.width &&
             height == o.height && generation == o.generation;
    }
  };

  Render::TextBlock block_;
  std::optional<Fit> fit_;
};

}  // namespace Platform::Widgets
