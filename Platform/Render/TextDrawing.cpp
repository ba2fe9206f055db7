/*
 * Places laid-out text in a box and draws each run as a cached texture, tinted with the text's or
 * the links' colour. Visibility is tested once for the whole text, before a texture is asked for,
 * so text out of view renders nothing. Positions are worked out in the box's own units and mapped
 * by toScreen last.
 */
#include "Platform/Render/TextDrawing.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextTextureCache.h"

namespace Platform::Render {
namespace {
Vec2 Map(const Affine& m, float x, float y) { return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}; }

// Without rotation or scale the text lands on whole pixels, so that it is
// copied unfiltered and stays crisp.
bool PixelExact(const Affine& m) {
  return m.b == 0 && m.c == 0 && std::fabs(m.a - 1) < 1e-4f && std::fabs(m.d - 1) < 1e-4f;
}
}  // namespace

void TextDrawing::Draw(DrawContext& context, const TextLayout& layout, int pixelSize, bool bold, Rect box,
                       HorizontalAlignment h, VerticalAlignment v, const Affine& toScreen, Color color,
                       const LinkStyle& links) {
  if (layout.Lines().empty() || color.a <= 0) return;
  const auto placed = layout.Place(box, h, v);
  if (placed.empty()) return;
  Rect bounds = placed.front().rect;
  for (const auto& p : placed) {
    const float x0 = std::min(bounds.x, p.rect.x), y0 = std::min(bounds.y, p.rect.y);
    const float x1 = std::max(bounds.xMax(), p.rect.xMax()), y1 = std::max(bounds.yMax(), p.rect.yMax());
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  if (!context.Visible(TransformedBounds(toScreen, bounds))) return;

  const bool exact = PixelExact(toScreen);
  for (const auto& p : placed) {
    const TextTextureCache::Entry* entry = context.Text().Get(p.run->text, pixelSize, bold);
    // A run without a texture is skipped, and the rest of the text is still drawn.
    if (!entry) continue;
    const bool isLink = p.run->link >= 0;
    // A link without a colour of its own takes the text's.
    const Color tint = isLink && links.color ? *links.color : color;
    // The texture may be a little wider than the measured advance (overhang
    // of the last glyph); it is placed by its left edge and top line.
    float x = p.rect.x, top = p.rect.yMax();
    const float w = static_cast<float>(entry->width), hgt = static_cast<float>(entry->height);
    if (exact) {
      // Rounding happens after the offset is added, which is then taken off again: x 10.3 with tx
      // 0.5 becomes 11 - 0.5 = 10.5, and Map brings it to 11.
      x = std::round(x + toScreen.tx) - toScreen.tx;
      top = std::round(top + toScreen.ty) - toScreen.ty;
    }
    const Vec2 corners[4] = {Map(toScreen, x, top - hgt), Map(toScreen, x + w, top - hgt),
                             Map(toScreen, x + w, top), Map(toScreen, x, top)};
    context.Texture(entry->texture, corners, tint);
    if (isLink && links.underline) {
      // The underline is 1 pixel thick up to size 14 and 2 at size 28. It spans the run's measured
      // width, not the texture's, so an overhanging last glyph does not lengthen it.
      const float thickness = std::max(1.0f, static_cast<float>(pixelSize) / 14.0f);
      const float y = top - hgt + hgt * 0.12f;
      context.Quad(Map(toScreen, x, y), Map(toScreen, x + static_cast<float>(p.run->width), y),
                   Map(toScreen, x + static_cast<float>(p.run->width), y + thickness),
                   Map(toScreen, x, y + thickness), tint);
    }
  }
}

}  // namespace Platform::Render
