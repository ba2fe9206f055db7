#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"

namespace Platform::Render {

class DrawList;
class TextTextureCache;

// What one frame draws with. Points are screen pixels with the origin at
// the lower-left corner, as everywhere in the game; the flip to the
// renderer's top-left origin happens here only. Untextured shapes are
// collected and sent to the renderer in as few calls as the order allows.
class DrawContext {
 public:
  // pixels: the surface a software renderer draws on, when there is one in
  // reach; every opaque rectangle is then filled straight into it, and
  // translucent fills of large ones are blended into it, several times
  // quicker than SDL's general blender.
  DrawContext(SDL_Renderer& renderer, int screenWidth, int screenHeight, TextTextureCache& text,
              SDL_Surface* pixels = nullptr);
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;
  ~DrawContext() { Flush(); }

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  SDL_Renderer& Renderer() const { return renderer_; }
  TextTextureCache& Text() const { return text_; }

  // A convex polygon as a fan around its first point.
  void Polygon(const Vec2* points, int count, Color color);
  // Four corners in order around the quad.
  void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const Vec2 points[4] = {a, b, c, d};
    Polygon(points, 4, color);
  }
  // A whole texture mapped onto a quad, tinted; corners from the lower-left
  // counter-clockwise.
  void Texture(SDL_Texture* texture, const Vec2 (&corners)[4], Color tint);

  // Whether anything of this screen rectangle can be seen.
  bool Visible(Rect bounds) const;
  // Texts not yet in view may be laid out ahead of it, while this frame
  // has spent fewer than kShapesAhead shapings on such texts: a dialog that
  // slides in then has most of its texts laid out before they show, not
  // all of them in the few frames they come into view.
  bool MayLayOutAhead() const { return shapedAhead_ < kShapesAhead; }
  void SpentAhead(uint64_t shapings) { shapedAhead_ += shapings; }
  static constexpr uint64_t kShapesAhead = 5;
  // Everything drawn until PopClip stays inside the rectangle (and inside
  // any enclosing clip).
  void PushClip(Rect screenRect);
  void PopClip();
  std::optional<Rect> CurrentClip() const;

  void Flush();

  // From here on the calls are recorded into `list` instead of drawn (the
  // clip stack and Visible still answer as when drawing).
  void RecordInto(DrawList* list) { record_ = list; }
  // Draws everything shifted by whole pixels to the left and up: a picture
  // of part of the screen drawn into a texture whose top-left corner is
  // that pixel of the screen comes out as the screen would show it.
  void SetOrigin(int left, int top) {
    originX_ = left;
    originY_ = top;
  }

  static SDL_Color ToSdl(Color c);

  // Fills a rectangle of the screen (top-left pixels) with an opaque
  // colour, inside the current clip.
  void FillOpaque(SDL_Rect rect, SDL_Color color);

  // The whole picture on the surface, as drawn so far, read into `into`
  // (one row after another); false without a surface to read, or when the
  // current clip leaves out part of the screen.
  bool CopySurface(std::vector<Uint32>& into);
  // Of that picture, only the rows of a rectangle of the screen (top-left
  // pixels) that the current clip holds whole, into the same place of
  // `into`, which holds the whole screen already; false without a surface
  // or when the clip leaves out part of the rectangle.
  bool CopySurfaceRows(std::vector<Uint32>& into, SDL_Rect rows);
  // Puts back, inside a rectangle of the screen (top-left pixels) and the
  // current clip, what CopySurface read; false without a surface. `from`
  // must outlive the next drawing call: the copy waits for it, so that a
  // translucent fill of just that rectangle (a dim) is blended from the
  // kept picture in the same pass over the pixels.
  bool RestoreSurface(const std::vector<Uint32>& from, SDL_Rect rect);

  // A rectangle of the screen (top-left pixels) that something drawn later
  // in the frame fills opaquely: until ClearCover, the fills, blends and
  // pictures put back straight into the surface leave it alone, for
  // whatever they would leave there is painted over. Drawing through the
  // renderer does not look at it.
  void SetCover(SDL_Rect rect) { cover_ = rect; }
  // What waits to be put back goes first, around the cover.
  void ClearCover() {
    PutBack();
    cover_ = {0, 0, 0, 0};
  }

 private:
  SDL_FPoint Flip(Vec2 p) const {
    return {p.x - static_cast<float>(originX_),
            (static_cast<float>(height_) - p.y) - static_cast<float>(originY_)};
  }
  void ApplyClip();
  // Whether a box (lower-left origin) may reach a pixel the renderer's clip
  // keeps: that clip takes in every pixel the current clip reaches, so the
  // box is grown by a pixel each way first.
  bool MayReachClip(float x0, float y0, float x1, float y1) const {
    return Visible({x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2});
  }
  void Strips(const Vec2* points, int count, SDL_Color color);
  void Rectangle(float x0, float y0, float x1, float y1, SDL_Color color);
  // Blends a translucent colour over a rectangle of the surface (top-left
  // pixels), inside the current clip; false when the surface cannot take it.
  bool BlendIntoSurface(SDL_Rect rect, SDL_Color color);
  // The part of a rectangle of the surface inside the current clip, with
  // whatever is queued drawn first; false when the surface cannot be drawn
  // on directly. An empty part leaves `rect` empty.
  bool PrepareSurface(SDL_Rect& rect);
  // Blends a text's kept pixels (see TextTextureCache) straight into the
  // surface; false when the copy is not one this can make.
  bool BlendPicture(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color tint);
  // Puts back what RestoreSurface left waiting.
  void PutBack();
  // Calls `part` with each piece of `rect` outside the cover.
  template <class Part>
  void AroundCover(const SDL_Rect& rect, const Part& part) const;

  SDL_Renderer& renderer_;
  int width_, height_;
  TextTextureCache& text_;
  SDL_Surface* pixels_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  DrawList* record_ = nullptr;
  uint64_t shapedAhead_ = 0;
  int originX_ = 0, originY_ = 0;
  const std::vector<Uint32>* putBack_ = nullptr;
  SDL_Rect putBackRect_{0, 0, 0, 0};
  SDL_Rect cover_{0, 0, 0, 0};
  // A sloped band of a shape between two rows (lower-left origin): one
  // side from a0 to a1, the other from b0 to b1.
  struct Band {
    float y0, y1, a0, b0, b1, a1;
  };
  std::vector<Band> bands_;
};

// Blends a solid colour of the given opacity over the rectangle of a 32-bit
// surface (clipped to it): each byte of every pixel becomes
// (colour * alpha + pixel * (255 - alpha)) / 255, rounded, with the alpha
// byte taking 255 as its colour, which is SDL's blend of a fill.
void BlendFillRect(SDL_Surface& surface, SDL_Rect rect, SDL_Color color);
// The same blend over the pixels of `under` (rows of `underWidth` pixels,
// the surface's size), written to the surface's rectangle.
void BlendFillRect(SDL_Surface& surface, SDL_Rect rect, SDL_Color color, const Uint32* under, int underWidth);

// Blends a picture (ARGB8888, straight alpha) tinted by `tint` over a
// 32-bit surface of SDL_PIXELFORMAT_ARGB8888 or RGB888 with its top-left
// corner at (x, y), inside `clip`, as SDL's software renderer blends a
// tinted texture: each channel times the tint's, then the colour times the
// alpha, then over the pixel by what the alpha leaves, every product
// divided by 255 and rounded down. False, drawing nothing, for formats it
// does not know and for a tint of opaque white, which SDL blends by another
// path with other roundings.
bool BlendPictureIntoSurface(SDL_Surface& surface, const SDL_Surface& picture, int x, int y, SDL_Color tint,
                             SDL_Rect clip);

// Whether a renderer is SDL's software one, whose pictures are surfaces in
// memory that the drawing may read and write straight.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

// Bounds of the four corners of a transformed rectangle.
Rect TransformedBounds(const Affine& m, Rect r);

// A rectangle on whole pixels: its corner rounded, and its size rounded on
// its own, so that shapes of one size are drawn equally wide wherever they
// stand (rounding both edges would make every other cell of a row a pixel
// narrower).
Rect SnapToPixels(Rect r);
// The same for the unit square around the origin that an unturned,
// unmirrored transform maps; any other transform is left as it is.
Affine SnapUnitSquare(const Affine& m);
// That square with each edge on the nearest pixel boundary: rectangles
// that meet still meet, and a rounded shape's straight edges lie on whole
// pixels, where its corners meet them.
Affine SnapUnitSquareEdges(const Affine& m);

}  // namespace Platform::Render
