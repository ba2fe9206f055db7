#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextTextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Blends of the whole screen (a dialog's dim) are worth eight pixels at a
// step where the processor has them; the build itself stays for any x86-64.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define TAVRENQUIL_AVX2_BLEND 1
#include <immintrin.h>
#endif

#include "Platform/Render/DrawList.h"

namespace Platform::Render {

DrawContext::DrawContext(SDL_Renderer& renderer, int screenWidth, int screenHeight, TextTextureCache& text,
                         SDL_Surface* pixels)
    : renderer_(renderer), width_(screenWidth), height_(screenHeight), text_(text), pixels_(pixels) {
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

SDL_Color DrawContext::ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace {

bool AxisAlignedRectangle(const Vec2* p, int count) {
  if (count != 4) return false;
  return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
         (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

// Where an opaque rectangle goes to a plain fill, without blending, rather
// than into the batch. The software renderer fills a large one several
// times faster (a screen-filling panel took half the frame) and a narrow
// one (its rows under 16 pixels) cheaply; in between, a fill of its own
// costs more than the batch it breaks.
constexpr float kNarrowFill = 16, kLargeFill = 4096;
// Sloped bands of an opaque shape at least this many columns wide between
// their sides are drawn as a rectangle and two clipped sides.
constexpr float kWideBand = 128;

float XAt(Vec2 a, Vec2 b, float y) {
  if (b.y == a.y) return b.x;
  return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}

// A row of pixels copied with plain vector moves. The C library's copy
// takes the string-move instruction for long rows, which some processors
// run several times slower when the two rows lie close to the same offset
// of their pages, as a kept picture and the surface it goes back to may.
void CopyPixels(Uint32* to, const Uint32* from, int count) {
  int x = 0;
#if defined(__SSE2__)
  for (; x + 16 <= count; x += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 8));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 8), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 12), d);
  }
#endif
  for (; x < count; ++x) to[x] = from[x];
}

// A row of pixels set to one value, four at a store: the compiler leaves
// the plain loop at one pixel a store, and an opaque fill of the whole
// screen (the background, a panel) then took a millisecond.
void FillPixels(Uint32* to, Uint32 value, int count) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  for (; x + 16 <= count; x += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 8), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 12), v);
  }
  for (; x + 4 <= count; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), v);
#endif
  for (; x < count; ++x) to[x] = value;
}

#if defined(TAVRENQUIL_AVX2_BLEND)
// The blend of BlendFillRect's SSE2 loop, the same sums eight pixels at a
// time; returns where it stopped.
__attribute__((target("avx2"))) int BlendRowAvx2(Uint32* row, const Uint32* from, int x, int end,
                                                 __m128i sourceLanes, __m128i keepLanes) {
  const __m256i source = _mm256_broadcastsi128_si256(sourceLanes);
  const __m256i keep = _mm256_broadcastsi128_si256(keepLanes);
  const __m256i zero = _mm256_setzero_si256();
  for (; x + 8 <= end; x += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep), source);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep), source);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_packus_epi16(lo, hi));
  }
  return x;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

Uint32* SurfaceRow(SDL_Surface& surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

}  // namespace

template <class Part>
void DrawContext::AroundCover(const SDL_Rect& r, const Part& part) const {
  SDL_Rect covered;
  if (!SDL_IntersectRect(&r, &cover_, &covered)) {
    part(r);
    return;
  }
  // Above and below the cover across the whole rectangle, then either side
  // of it.
  if (covered.y > r.y) part({r.x, r.y, r.w, covered.y - r.y});
  const int bottom = covered.y + covered.h;
  if (bottom < r.y + r.h) part({r.x, bottom, r.w, r.y + r.h - bottom});
  if (covered.x > r.x) part({r.x, covered.y, covered.x - r.x, covered.h});
  const int right = covered.x + covered.w;
  if (right < r.x + r.w) part({right, covered.y, r.x + r.w - right, covered.h});
}

void DrawContext::Polygon(const Vec2* points, int count, Color color) {
  if (count < 3 || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  if (record_) {
    record_->Polygon(points, count, color);
    return;
  }
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  // A shape wholly outside the clip has no pixel to give, and costs the
  // rasteriser a setup for each of its triangles all the same (a card
  // drawn again for each small damaged area of a frame).
  if (!MayReachClip(x0, y0, x1, y1)) return;
  if (AxisAlignedRectangle(points, count)) {
    Rectangle(x0, y0, x1, y1, c);
    return;
  }
  // The software rasteriser tests every pixel of a triangle's bounding box:
  // a fan over a large round shape would test the whole shape once per
  // triangle. Horizontal strips keep every box tight.
  if ((x1 - x0) * (y1 - y0) > 400) {
    Strips(points, count, c);
  } else {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back({Flip(points[i]), c, {0, 0}});
    for (int i = 1; i + 1 < count; ++i) {
      indices_.push_back(base);
      indices_.push_back(base + i);
      indices_.push_back(base + i + 1);
    }
  }
  if (vertices_.size() > 60000) Flush();
}

void DrawContext::Rectangle(float x0, float y0, float x1, float y1, SDL_Color c) {
  // Each pixel whose centre the rectangle holds, and no other: edges
  // snapped to whole pixels fill the same way by every path below, so that
  // rectangles side by side meet without a seam.
  const auto edge = [](float v) { return std::ceil(v - 0.5f); };
  const float ox = static_cast<float>(originX_), oy = static_cast<float>(originY_);
  const float left = edge(x0) - ox, right = edge(x1) - ox;
  const float top = edge(static_cast<float>(height_) - y1) - oy;
  const float bottom = edge(static_cast<float>(height_) - y0) - oy;
  if (right <= left || bottom <= top) return;
  const float width = right - left, area = width * (bottom - top);
  // Straight into the surface a fill costs next to nothing but the batch
  // it ends, and rectangles come in runs (a glyph's squares).
  if (c.a == 255 && (pixels_ || width < kNarrowFill || area >= kLargeFill)) {
    FillOpaque({static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                static_cast<int>(bottom - top)},
               c);
    return;
  }
  if (c.a < 255 && area >= kLargeFill && pixels_) {
    const SDL_Rect r{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                     static_cast<int>(bottom - top)};
    if (BlendIntoSurface(r, c)) return;
  }
  // In this order (lower-left first, as a square's corners come) the
  // software renderer knows the two triangles for a rectangle and fills it
  // as one, which is quicker than two triangles.
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{left, bottom}, c, {0, 0}});
  vertices_.push_back({{right, bottom}, c, {0, 0}});
  vertices_.push_back({{right, top}, c, {0, 0}});
  vertices_.push_back({{left, top}, c, {0, 0}});
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  if (vertices_.size() > 60000) Flush();
}

bool DrawContext::PrepareSurface(SDL_Rect& r) {
  if (!pixels_ || pixels_->format->BytesPerPixel != 4 || pixels_->w != width_ || pixels_->h != height_ ||
      originX_ != 0 || originY_ != 0)
    return false;
  if (!clips_.empty()) {
    const Rect& clip = clips_.back();
    if (clip.width <= 0 || clip.height <= 0) {
      r = {0, 0, 0, 0};
      return true;
    }
    const int x0 = std::max(r.x, static_cast<int>(std::floor(clip.x)));
    const int x1 = std::min(r.x + r.w, static_cast<int>(std::ceil(clip.xMax())));
    const int y0 = std::max(r.y, static_cast<int>(std::floor(static_cast<float>(height_) - clip.yMax())));
    const int y1 = std::min(r.y + r.h, static_cast<int>(std::ceil(static_cast<float>(height_) - clip.y)));
    r = x1 <= x0 || y1 <= y0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
  r = x1 <= x0 || y1 <= y0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  if (r.w <= 0 || r.h <= 0) return true;
  // What the renderer holds back must reach the surface first.
  Flush();
  SDL_RenderFlush(&renderer_);
  return true;
}

bool DrawContext::BlendIntoSurface(SDL_Rect r, SDL_Color c) {
  // A picture waiting to be put back right where this blend goes, with
  // nothing queued to come between them, is blended from as it goes back.
  const std::vector<Uint32>* under = indices_.empty() ? std::exchange(putBack_, nullptr) : nullptr;
  const SDL_Rect waiting = putBackRect_;
  const bool prepared = PrepareSurface(r);
  if (under && !(prepared && SDL_RectEquals(&r, &waiting))) {
    putBack_ = under;
    PutBack();
    under = nullptr;
  }
  if (!prepared) return false;
  if (r.w <= 0 || r.h <= 0) return true;
  if (SDL_MUSTLOCK(pixels_) && SDL_LockSurface(pixels_) != 0) return false;
  if (under) {
    AroundCover(r, [&](const SDL_Rect& part) { BlendFillRect(*pixels_, part, c, under->data(), width_); });
  } else {
    AroundCover(r, [&](const SDL_Rect& part) { BlendFillRect(*pixels_, part, c); });
  }
  if (SDL_MUSTLOCK(pixels_)) SDL_UnlockSurface(pixels_);
  return true;
}

bool DrawContext::CopySurface(std::vector<Uint32>& into) {
  SDL_Rect r{0, 0, width_, height_};
  if (!PrepareSurface(r) || r.w != width_ || r.h != height_) return false;
  into.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  return CopySurfaceRows(into, r);
}

bool DrawContext::CopySurfaceRows(std::vector<Uint32>& into, SDL_Rect rows) {
  SDL_Rect r = rows;
  if (into.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) || !PrepareSurface(r) ||
      r.x != rows.x || r.y != rows.y || r.w != rows.w || r.h != rows.h)
    return false;
  if (SDL_MUSTLOCK(pixels_) && SDL_LockSurface(pixels_) != 0) return false;
  for (int y = r.y; y < r.y + r.h; ++y) {
    CopyPixels(&into[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.x)],
               SurfaceRow(*pixels_, y) + r.x, r.w);
  }
  if (SDL_MUSTLOCK(pixels_)) SDL_UnlockSurface(pixels_);
  return true;
}

bool DrawContext::RestoreSurface(const std::vector<Uint32>& from, SDL_Rect r) {
  // A surface that must be locked is left to the plain way, which can say
  // when the lock fails.
  if (from.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) || !pixels_ ||
      SDL_MUSTLOCK(pixels_) || !PrepareSurface(r))
    return false;
  if (r.w <= 0 || r.h <= 0) return true;
  putBack_ = &from;
  putBackRect_ = r;
  return true;
}

void DrawContext::PutBack() {
  const std::vector<Uint32>* from = std::exchange(putBack_, nullptr);
  if (!from) return;
  AroundCover(putBackRect_, [&](const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      CopyPixels(SurfaceRow(*pixels_, y) + r.x,
                 &(*from)[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(r.x)],
                 r.w);
    }
  });
}

void DrawContext::FillOpaque(SDL_Rect r, SDL_Color c) {
  // SDL's own fill streams past the cache, so that the shapes blended over
  // the fill next (a fading cell over the background) read it back from
  // memory; plain stores keep it at hand. The pixels are the same.
  if (PrepareSurface(r)) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!SDL_MUSTLOCK(pixels_) || SDL_LockSurface(pixels_) == 0) {
      const Uint32 value = SDL_MapRGBA(pixels_->format, c.r, c.g, c.b, 255);
      AroundCover(r, [&](const SDL_Rect& part) {
        for (int y = part.y; y < part.y + part.h; ++y)
          FillPixels(SurfaceRow(*pixels_, y) + part.x, value, part.w);
      });
      if (SDL_MUSTLOCK(pixels_)) SDL_UnlockSurface(pixels_);
      return;
    }
  }
  Flush();
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(&renderer_, &r);
  // Untextured triangles blend by the renderer's own mode.
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void BlendFillRect(SDL_Surface& surface, SDL_Rect r, SDL_Color c) {
  BlendFillRect(surface, r, c, nullptr, 0);
}

void BlendFillRect(SDL_Surface& surface, SDL_Rect r, SDL_Color c, const Uint32* under, int underWidth) {
  if (surface.format->BytesPerPixel != 4) return;
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, surface.w), y1 = std::min(r.y + r.h, surface.h);
  if (x1 <= x0 || y1 <= y0) return;
  // Two bytes at a time, each in a 16-bit lane: a lane never exceeds
  // 255 * 255 + 255, so no lane carries into the next, and
  // (t + (t >> 8)) >> 8 with t = x + 128 is x / 255 rounded.
  const Uint32 source = SDL_MapRGBA(surface.format, c.r, c.g, c.b, 255);
  const Uint32 alpha = c.a, keep = 255u - c.a;
  const Uint32 evenSource = (source & 0x00FF00FFu) * alpha + 0x00800080u;
  const Uint32 oddSource = ((source >> 8) & 0x00FF00FFu) * alpha + 0x00800080u;
  const auto blend = [&](Uint32 d) {
    Uint32 even = (d & 0x00FF00FFu) * keep + evenSource;
    Uint32 odd = ((d >> 8) & 0x00FF00FFu) * keep + oddSource;
    even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
  };
#if defined(__SSE2__)
  // The same sums, four pixels at a time, one byte to a 16-bit lane.
  alignas(16) uint16_t lanes[8];
  for (int i = 0; i < 8; ++i) {
    lanes[i] = static_cast<uint16_t>(((source >> (8 * (i % 4))) & 0xFFu) * alpha + 128u);
  }
  const __m128i sourceLanes = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i zero = _mm_setzero_si128();
  const auto blendHalf = [&](__m128i d) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keepLanes), sourceLanes);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
#endif
#if defined(TAVRENQUIL_AVX2_BLEND)
  const bool wide = HasAvx2();
#endif
  for (int y = y0; y < y1; ++y) {
    Uint32* row = SurfaceRow(surface, y);
    const Uint32* from = under ? under + static_cast<ptrdiff_t>(y) * underWidth : row;
    int x = x0;
#if defined(TAVRENQUIL_AVX2_BLEND)
    if (wide) x = BlendRowAvx2(row, from, x, x1, sourceLanes, keepLanes);
#endif
#if defined(__SSE2__)
    for (; x + 4 <= x1; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(row + x),
          _mm_packus_epi16(blendHalf(_mm_unpacklo_epi8(d, zero)), blendHalf(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; x < x1; ++x) row[x] = blend(from[x]);
  }
}

namespace {

// Whether BlendPictureIntoSurface knows the formats and the tint: untinted,
// SDL blends with a quick path of its own, rounded its own way.
bool BlendsAsSdl(const SDL_Surface& surface, const SDL_Surface& picture, SDL_Color tint) {
  const Uint32 to = surface.format->format;
  return !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) &&
         picture.format->format == SDL_PIXELFORMAT_ARGB8888 &&
         (to == SDL_PIXELFORMAT_ARGB8888 || to == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

bool BlendPictureIntoSurface(SDL_Surface& surface, const SDL_Surface& picture, int x, int y, SDL_Color tint,
                             SDL_Rect clip) {
  if (!BlendsAsSdl(surface, picture, tint)) return false;
  const Uint32 to = surface.format->format;
  const SDL_Rect whole{x, y, picture.w, picture.h}, bounds{0, 0, surface.w, surface.h};
  SDL_Rect area, inside;
  if (!SDL_IntersectRect(&whole, &clip, &area) || !SDL_IntersectRect(&area, &bounds, &inside)) return true;
  // Without an alpha channel the surface's pixels count as opaque and are
  // written without one.
  const bool keepsAlpha = to == SDL_PIXELFORMAT_ARGB8888;
  const Uint32 tintB = tint.b, tintG = tint.g, tintR = tint.r, tintA = tint.a;
  const auto div255 = [](Uint32 v) { return v / 255u; };
  const auto blend = [&](Uint32 s, Uint32 d) {
    const Uint32 a = div255((s >> 24) * tintA);
    if (a == 0) return d;
    Uint32 b = div255((s & 0xFFu) * tintB), g = div255(((s >> 8) & 0xFFu) * tintG);
    Uint32 r = div255(((s >> 16) & 0xFFu) * tintR);
    b = div255(b * a);
    g = div255(g * a);
    r = div255(r * a);
    const Uint32 left = 255u - a;
    const Uint32 da = keepsAlpha ? d >> 24 : 255u;
    b += div255((d & 0xFFu) * left);
    g += div255(((d >> 8) & 0xFFu) * left);
    r += div255(((d >> 16) & 0xFFu) * left);
    const Uint32 outA = keepsAlpha ? a + div255(da * left) : 0u;
    return (outA << 24) | (r << 16) | (g << 8) | b;
  };
#if defined(__SSE2__)
  // Four pixels at a time, a byte to a 16-bit lane; v / 255 rounded down is
  // (v * 0x8081) >> 23 for every v up to 255 * 255.
  const __m128i zero = _mm_setzero_si128();
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i tintLanes =
      _mm_setr_epi16(static_cast<short>(tintB), static_cast<short>(tintG), static_cast<short>(tintR),
                     static_cast<short>(tintA), static_cast<short>(tintB), static_cast<short>(tintG),
                     static_cast<short>(tintR), static_cast<short>(tintA));
  // The alpha lane keeps its own value where the colour is multiplied by it.
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i noAlpha = keepsAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00FFFFFF);
  const __m128i opaqueUnder = keepsAlpha ? zero : _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto divide = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, magic), 7); };
  const auto half = [&](__m128i s, __m128i d) {
    s = divide(_mm_mullo_epi16(s, tintLanes));
    // Each pixel's alpha in all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i times = _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
    s = divide(_mm_mullo_epi16(s, times));
    return _mm_add_epi16(s, divide(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  };
#endif
  for (int row = inside.y; row < inside.y + inside.h; ++row) {
    const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                         (row - y) * picture.pitch) +
                         (inside.x - x);
    Uint32* out = SurfaceRow(surface, row) + inside.x;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= inside.w; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      // Nothing of a picture's clear parts reaches the surface.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
      const __m128i d = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)), opaqueUnder);
      const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(_mm_packus_epi16(lo, hi), noAlpha));
    }
#endif
    for (; i < inside.w; ++i) out[i] = blend(from[i], out[i]);
  }
  return true;
}

void DrawContext::Strips(const Vec2* points, int n, SDL_Color c) {
  // Strips that meet between two pixel rows leave no row to chance: where
  // they met on a row's centre, the rasteriser could give it to neither
  // and leave a seam across the shape.
  std::vector<Vec2> snapped(points, points + n);
  for (Vec2& q : snapped) q.y = std::round(q.y);
  const Vec2* p = snapped.data();
  int top = 0, bottom = 0;
  for (int i = 1; i < n; ++i) {
    if (p[i].y < p[top].y) top = i;
    if (p[i].y > p[bottom].y) bottom = i;
  }
  // Two chains from the lowest point to the highest, one each way round.
  int a = top, b = top;
  float y = p[top].y, xa = p[top].x, xb = p[top].x;
  int guard = 2 * n;
  while ((a != bottom || b != bottom) && guard-- > 0) {
    const int na = (a + 1) % n, nb = (b + n - 1) % n;
    float next = p[bottom].y;
    if (a != bottom) next = std::min(next, p[na].y);
    if (b != bottom) next = std::min(next, p[nb].y);
    const float xa2 = a != bottom ? XAt(p[a], p[na], next) : p[bottom].x;
    const float xb2 = b != bottom ? XAt(p[b], p[nb], next) : p[bottom].x;
    if (next > y && xa == xa2 && xb == xb2) {
      // Straight sides: a rectangle, which a large opaque fill or the
      // direct blend takes much quicker than triangles.
      Rectangle(std::min(xa, xb), y, std::max(xa, xb), next, c);
    } else if (next > y) {
      bands_.push_back({y, next, xa, xb, xb2, xa2});
    }
    y = next;
    xa = xa2;
    xb = xb2;
    if (a != bottom && p[na].y <= next) a = na;
    if (b != bottom && p[nb].y <= next) b = nb;
  }
  // The rasteriser tests every pixel of a triangle's box, and the sloped
  // bands of a wide shape (a card's rounded top and bottom) span it all.
  // Of an opaque one, the columns every band surely covers are filled as
  // rectangles, and the bands' triangles are drawn only either side of
  // them, clipped: each pixel there is the triangles' own, as before.
  float innerLeft = -INFINITY, innerRight = INFINITY, left = INFINITY, right = -INFINITY;
  for (const Band& band : bands_) {
    innerLeft = std::max({innerLeft, std::min(band.a0, band.b0), std::min(band.a1, band.b1)});
    innerRight = std::min({innerRight, std::max(band.a0, band.b0), std::max(band.a1, band.b1)});
    left = std::min({left, band.a0, band.a1, band.b0, band.b1});
    right = std::max({right, band.a0, band.a1, band.b0, band.b1});
  }
  // Columns whose centres lie inside every band.
  const float middleLeft = std::floor(innerLeft - 0.5f) + 1, middleRight = std::ceil(innerRight - 0.5f);
  const auto queue = [this, c](const Band& band) {
    const float x0 = std::min({band.a0, band.a1, band.b0, band.b1});
    const float x1 = std::max({band.a0, band.a1, band.b0, band.b1});
    if (!MayReachClip(x0, band.y0, x1, band.y1)) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({Flip({band.a0, band.y0}), c, {0, 0}});
    vertices_.push_back({Flip({band.b0, band.y0}), c, {0, 0}});
    vertices_.push_back({Flip({band.b1, band.y1}), c, {0, 0}});
    vertices_.push_back({Flip({band.a1, band.y1}), c, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  };
  if (c.a == 255 && !bands_.empty() && middleRight - middleLeft >= kWideBand) {
    for (const Band& band : bands_) Rectangle(middleLeft, band.y0, middleRight, band.y1, c);
    const float bottomY = std::floor(bands_.front().y0) - 1;
    const float height = std::ceil(bands_.back().y1) + 1 - bottomY;
    const float outerLeft = std::floor(left) - 1, outerRight = std::ceil(right) + 1;
    for (const Rect side : {Rect{outerLeft, bottomY, middleLeft - outerLeft, height},
                            Rect{middleRight, bottomY, outerRight - middleRight, height}}) {
      if (!Visible(side)) continue;
      PushClip(side);
      for (const Band& band : bands_) queue(band);
      PopClip();
    }
  } else {
    for (const Band& band : bands_) queue(band);
  }
  bands_.clear();
}

void DrawContext::Texture(SDL_Texture* texture, const Vec2 (&corners)[4], Color tint) {
  if (!texture) return;
  const SDL_Color c = ToSdl(tint);
  if (c.a == 0) return;
  if (record_) {
    record_->Texture(texture, corners, tint);
    return;
  }
  Flush();
  const bool axisAligned = corners[0].y == corners[1].y && corners[0].x == corners[3].x &&
                           corners[2].y == corners[3].y && corners[1].x == corners[2].x &&
                           corners[1].x > corners[0].x && corners[3].y > corners[0].y;
  if (axisAligned && pixels_ && BlendPicture(texture, corners, c)) return;
  if (axisAligned) {
    // The plain copy is filtered and much quicker in the software renderer.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FPoint topLeft = Flip(corners[3]);
    const SDL_FRect dst{topLeft.x, topLeft.y, corners[1].x - corners[0].x, corners[3].y - corners[0].y};
    SDL_RenderCopyF(&renderer_, texture, nullptr, &dst);
    return;
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_Vertex v[4] = {{Flip(corners[0]), c, {0, 1}},
                           {Flip(corners[1]), c, {1, 1}},
                           {Flip(corners[2]), c, {1, 0}},
                           {Flip(corners[3]), c, {0, 0}}};
  // One triangle a call: the software renderer turns a two-triangle quad
  // that lies along the axes into a rectangle copy, and such a copy loses
  // a quarter turn (the text came out mirrored and squashed).
  const int first[3] = {0, 1, 2}, second[3] = {0, 2, 3};
  SDL_RenderGeometry(&renderer_, texture, v, 4, first, 3);
  SDL_RenderGeometry(&renderer_, texture, v, 4, second, 3);
}

bool DrawContext::BlendPicture(SDL_Texture* texture, const Vec2 (&corners)[4], SDL_Color tint) {
  // A text's own pixels, kept beside its texture for a software renderer,
  // go straight into the surface when they land on whole pixels unscaled:
  // SDL's blend of a tinted texture takes its general path, several times
  // slower, and a dialog's texts sliding in took a third of each frame.
  const auto* picture = static_cast<const SDL_Surface*>(SDL_GetTextureUserData(texture));
  SDL_BlendMode mode;
  if (!picture || !BlendsAsSdl(*pixels_, *picture, tint) || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
      mode != SDL_BLENDMODE_BLEND)
    return false;
  const SDL_FPoint topLeft = Flip(corners[3]);
  if (corners[1].x - corners[0].x != static_cast<float>(picture->w) ||
      corners[3].y - corners[0].y != static_cast<float>(picture->h) || topLeft.x != std::floor(topLeft.x) ||
      topLeft.y != std::floor(topLeft.y) || std::fabs(topLeft.x) > 1e6f || std::fabs(topLeft.y) > 1e6f)
    return false;
  const SDL_Rect whole{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), picture->w, picture->h};
  SDL_Rect clip = whole;
  if (!PrepareSurface(clip)) return false;
  if (clip.w <= 0 || clip.h <= 0) return true;
  if (SDL_MUSTLOCK(pixels_) && SDL_LockSurface(pixels_) != 0) return false;
  const bool blended = BlendPictureIntoSurface(*pixels_, *picture, whole.x, whole.y, tint, clip);
  if (SDL_MUSTLOCK(pixels_)) SDL_UnlockSurface(pixels_);
  if (blended) text_.CountStraight();
  return blended;
}

bool DrawContext::Visible(Rect b) const {
  Rect view{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (!clips_.empty()) view = clips_.back();
  return b.xMax() >= view.x && b.x <= view.xMax() && b.yMax() >= view.y && b.y <= view.yMax() &&
         view.width > 0 && view.height > 0;
}

void DrawContext::PushClip(Rect r) {
  Flush();
  if (record_) record_->PushClip(r);
  if (!clips_.empty()) {
    const Rect& outer = clips_.back();
    const float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
    const float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

void DrawContext::PopClip() {
  if (clips_.empty()) return;
  Flush();
  if (record_) record_->PopClip();
  clips_.pop_back();
  ApplyClip();
}

std::optional<Rect> DrawContext::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void DrawContext::ApplyClip() {
  if (record_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(&renderer_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  const int x0 = static_cast<int>(std::floor(r.x)) - originX_;
  const int x1 = static_cast<int>(std::ceil(r.xMax())) - originX_;
  const int top = static_cast<int>(std::floor(static_cast<float>(height_) - r.yMax())) - originY_;
  const int bottom = static_cast<int>(std::ceil(static_cast<float>(height_) - r.y)) - originY_;
  // An empty rectangle would mean "no clipping" to the renderer.
  const SDL_Rect sdl{x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
  if (r.width <= 0 || r.height <= 0) {
    const SDL_Rect outside{-10, -10, 1, 1};
    SDL_RenderSetClipRect(&renderer_, &outside);
    return;
  }
  SDL_RenderSetClipRect(&renderer_, &sdl);
}

void DrawContext::Flush() {
  PutBack();
  if (indices_.empty()) return;
  // Untextured triangles blend by the renderer's draw mode. An opaque
  // colour blended gives itself, so a batch of opaque shapes is drawn
  // without blending, which the software renderer does much quicker.
  const bool blends =
      std::any_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a < 255; });
  SDL_SetRenderDrawBlendMode(&renderer_, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

Rect SnapToPixels(Rect r) {
  const float x = std::round(r.x), y = std::round(r.y);
  // Anything drawn at all keeps a pixel.
  const float w = r.width > 0 ? std::max(1.0f, std::round(r.width)) : r.width;
  const float h = r.height > 0 ? std::max(1.0f, std::round(r.height)) : r.height;
  return {x, y, w, h};
}

Affine SnapUnitSquare(const Affine& m) {
  if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return m;
  const Rect r = SnapToPixels({m.tx - m.a / 2, m.ty - m.d / 2, m.a, m.d});
  Affine snapped = m;
  snapped.a = r.width;
  snapped.d = r.height;
  snapped.tx = r.x + r.width / 2;
  snapped.ty = r.y + r.height / 2;
  return snapped;
}

Affine SnapUnitSquareEdges(const Affine& m) {
  if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return m;
  const float x0 = std::round(m.tx - m.a / 2), x1 = std::round(m.tx + m.a / 2);
  const float y0 = std::round(m.ty - m.d / 2), y1 = std::round(m.ty + m.d / 2);
  if (x1 <= x0 || y1 <= y0) return m;
  Affine snapped = m;
  snapped.a = x1 - x0;
  snapped.d = y1 - y0;
  snapped.tx = (x0 + x1) / 2;
  snapped.ty = (y0 + y1) / 2;
  return snapped;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

Rect TransformedBounds(const Affine& m, Rect r) {
  const Vec3 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                     m.Apply({r.x, r.yMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec3& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Platform::Render
