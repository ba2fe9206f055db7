#include "Platform/Render/DrawListPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Render/DrawContext.h"

namespace Platform::Render {

DrawListPlayer::DrawListPlayer(SDL_Renderer* renderer) : renderer_(renderer) {
  software_ = IsSoftwareRenderer(renderer);
}

DrawListPlayer::~DrawListPlayer() {
  for (auto& [id, group] : groups_) {
    if (group.texture) SDL_DestroyTexture(group.texture);
  }
  for (const Spare& spare : spares_) SDL_DestroyTexture(spare.texture);
}

void DrawListPlayer::Release(Group& group) {
  SpareTexture(group);
  group.pictured = false;
}

void DrawListPlayer::SpareTexture(Group& group) {
  SDL_Texture* texture = std::exchange(group.texture, nullptr);
  if (!texture) return;
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
    SDL_DestroyTexture(texture);
    return;
  }
  spares_.push_back({texture, width, height, frame_});
  spareBytes_ += spares_.back().Bytes();
  while (spares_.size() > kMostSpares || spareBytes_ > kMostSpareBytes) DropSpare();
}

void DrawListPlayer::DropSpare() {
  spareBytes_ -= spares_.front().Bytes();
  SDL_DestroyTexture(spares_.front().texture);
  spares_.erase(spares_.begin());
}

SDL_Texture* DrawListPlayer::TextureFor(int width, int height) {
  // The smallest spare that holds the picture, if at most twice its size:
  // a picture is cleared whole before it is drawn.
  const int64_t bytes = 4 * static_cast<int64_t>(width) * height;
  auto best = spares_.end();
  for (auto it = spares_.begin(); it != spares_.end(); ++it) {
    if (it->width >= width && it->height >= height && it->Bytes() <= 2 * bytes &&
        (best == spares_.end() || it->Bytes() < best->Bytes()))
      best = it;
  }
  if (best != spares_.end()) {
    SDL_Texture* texture = best->texture;
    spareBytes_ -= best->Bytes();
    spares_.erase(best);
    return texture;
  }
  ++texturesMade_;
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
}

DrawListPlayer::Area DrawListPlayer::AreaOf(const DrawList& frame, size_t begin, size_t end) const {
  if (begin == end) return {};
  const Rect b = frame.Bounds(begin, end);
  const float h = static_cast<float>(height_);
  // A pixel of margin for the rasteriser's rounding; the screen's edges
  // clip as they would when drawn there.
  return {std::max(0, static_cast<int>(std::floor(b.x)) - 1),
          std::max(0, static_cast<int>(std::floor(h - b.yMax())) - 1),
          std::min(width_, static_cast<int>(std::ceil(b.xMax())) + 1),
          std::min(height_, static_cast<int>(std::ceil(h - b.y)) + 1)};
}

void DrawListPlayer::Split(const DrawList& frame) {
  items_.clear();
  const size_t n = frame.Size();
  for (size_t i = frame.Size() > 0 && frame.At(0).op == DrawList::Op::Clear ? 1 : 0; i < n; ++i) {
    const DrawList::Command& c = frame.At(i);
    if (c.op == DrawList::Op::BeginGroup) {
      const size_t end = frame.GroupEnd(i);
      Group& group = groups_[c.group];
      group.frame = frame_;
      items_.push_back({i + 1, end, &group, AreaOf(frame, i + 1, end)});
      i = end;
      continue;
    }
    const bool draws = c.op == DrawList::Op::Polygon || c.op == DrawList::Op::Texture;
    items_.push_back({i, i + 1, nullptr, draws ? AreaOf(frame, i, i + 1) : Area{}});
  }
}

bool DrawListPlayer::Bare(const std::vector<Item>& items, size_t item) const {
  for (size_t i = 0; i < item; ++i) {
    if (items[i].area.Overlaps(items[item].area)) return false;
  }
  return true;
}

void DrawListPlayer::Settle(DrawContext& context) {
  if (!lastValid_ || !software_) return;
  picturesLeft_ = kPicturesPerFrame;
  for (size_t i = 0; i < lastItems_.size() && picturesLeft_ > 0; ++i) {
    const Item& item = lastItems_[i];
    Group* group = item.group;
    if (!group || group->pictured || group->inexact || item.begin == item.end ||
        OpenClips(last_, lastItems_, i) > 0)
      continue;
    --picturesLeft_;
    group->onBackground = Bare(lastItems_, i);
    group->background = background_;
    if (!Picture(*group, last_, item.begin, item.end, context)) group->inexact = true;
  }
  // A pass that had pictures to spare made every one there was to make.
  settled_ = picturesLeft_ > 0;
  // Fresh memory costs a fault for every page on its first touch: the
  // buffer for the picture under a dialog is touched now, a slice a frame
  // while nothing moves, and not in the frame the dialog comes in.
  const int64_t pixels = static_cast<int64_t>(width_) * height_;
  if (settled_ && pixels <= kMostUnderPixels) {
    if (underWidth_ != width_ || underHeight_ != height_) {
      underItems_ = 0;
      std::vector<uint32_t>().swap(under_);
      under_.reserve(static_cast<size_t>(pixels));
      underWidth_ = width_;
      underHeight_ = height_;
    }
    if (under_.size() < static_cast<size_t>(pixels)) {
      under_.resize(std::min(static_cast<size_t>(pixels), under_.size() + kUnderTouchedPerFrame));
      settled_ = under_.size() == static_cast<size_t>(pixels);
    }
  }
}

int DrawListPlayer::OpenClips(const DrawList& frame, const std::vector<Item>& items, size_t count) {
  int clips = 0;
  for (size_t i = 0; i < count; ++i) {
    if (items[i].group) continue;
    const DrawList::Op op = frame.At(items[i].begin).op;
    clips += op == DrawList::Op::PushClip ? 1 : op == DrawList::Op::PopClip ? -1 : 0;
  }
  return clips;
}

void DrawListPlayer::PlayWhole(const DrawList& frame, DrawContext& context) {
  SDL_Renderer& renderer = context.Renderer();
  size_t first = 0;
  if (frame.Size() > 0 && frame.At(0).op == DrawList::Op::Clear) {
    const SDL_Color bg = DrawContext::ToSdl(frame.At(0).color);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(&renderer);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    first = 1;
  }
  frame.Play(context, first, frame.Size());
  context.Flush();
}

void DrawListPlayer::Play(DrawList& frame, DrawContext& context) {
  ++frame_;
  width_ = context.ScreenWidth();
  height_ = context.ScreenHeight();
  const size_t n = frame.Size();
  const bool cleared = n > 0 && frame.At(0).op == DrawList::Op::Clear;
  // Text textures made anew may sit where others were: no picture that
  // names one can be trusted.
  if (cleared && last_.Size() > 0 && last_.At(0).group != frame.At(0).group) {
    for (auto& [id, group] : groups_) Release(group);
    groups_.clear();
    lastValid_ = false;
  }
  Split(frame);
  if (cleared) {
    background_ = frame.At(0).color;
    background_.a = 1;
  }

  // Groups first: whether each changed, and its picture when it did not.
  picturesLeft_ = kPicturesPerFrame;
  int clips = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    const DrawList::Op op = frame.At(item.begin).op;
    if (!item.group) {
      clips += op == DrawList::Op::PushClip ? 1 : op == DrawList::Op::PopClip ? -1 : 0;
      continue;
    }
    UpdateGroup(frame, item, i, clips > 0, context);
  }

  const SDL_Color bg = DrawContext::ToSdl(background_);
  const auto [under, keepAt, stable] = Underlay(frame, cleared, context);
  bool underlaid = false;
  // The screen drawn whole holds, once the items under what changes are
  // drawn, the picture to keep of them; a band drawn whole, that band of it.
  Area band;
  bool bandKept = false;
  const auto keepHere = [&](size_t item, size_t keep, bool wholeScreen, bool inBand) {
    if (keep == 0 || item != keep) return;
    if (wholeScreen) KeepUnderlay(keep, context);
    if (inBand)
      bandKept = context.CopySurfaceRows(
          under_, {band.left, band.top, band.right - band.left, band.bottom - band.top});
  };
  // The kept picture where it can be put back, else the background: the
  // item to draw from.
  const auto lay = [&, under = under](SDL_Rect rect) -> size_t {
    if (under > 0 && context.RestoreSurface(under_, rect)) {
      underlaid = true;
      return under;
    }
    context.FillOpaque(rect, bg);
    return 0;
  };
  damage_.clear();
  playedWhole_ = true;
  const bool partial = cleared && software_ && lastValid_ && FindDamage(frame, damage_);
  // What a shape drawn later covers is left out; of a frame whose lower
  // part is kept as a picture as it is drawn, only above that part. Worth
  // looking for where much is drawn (a quarter of the screen or more, or
  // over a picture kept of what lies under a dialog), not where a few
  // cells change.
  int64_t damaged = 0;
  for (const Area& area : damage_)
    damaged += static_cast<int64_t>(area.right - area.left) * (area.bottom - area.top);
  const bool worthCover = software_ && (!partial || under > 0 || keepAt > 0 ||
                                        4 * damaged >= static_cast<int64_t>(width_) * height_);
  const Cover cover = worthCover ? FindCover(frame, std::max(under, keepAt)) : Cover{};
  if (!cover.area.Empty()) ++coveredFrames_;
  const SDL_Rect coverRect{cover.area.left, cover.area.top, cover.area.right - cover.area.left,
                           cover.area.bottom - cover.area.top};
  // What lies under the items from `keep` on may be covered.
  const auto covered = [&cover](size_t i, size_t keep, const Item& item) {
    return i >= keep && i < cover.item && !item.area.Empty() && item.area.left >= cover.area.left &&
           item.area.right <= cover.area.right && item.area.top >= cover.area.top &&
           item.area.bottom <= cover.area.bottom;
  };
  const auto coverFrom = [&](size_t i, size_t keep) {
    if (!cover.area.Empty() && i == keep) context.SetCover(coverRect);
  };
  // Draws the items from `from` on: those that reach `area` (all without
  // one) and are not covered, and every clip; keeping the picture of the
  // first `keep` on the way.
  const auto drawItems = [&](size_t from, const Area* area, bool wholeScreen, size_t keep, bool inBand) {
    for (size_t i = from; i < items_.size(); ++i) {
      keepHere(i, keep, wholeScreen, inBand);
      coverFrom(i, keep);
      if (i == cover.item) context.ClearCover();
      const Item& item = items_[i];
      const DrawList::Op op = frame.At(item.begin).op;
      // Clips of the frame's own nest inside the area's, so every one goes.
      const bool clipOp = op == DrawList::Op::PushClip || op == DrawList::Op::PopClip;
      const bool reaches = clipOp || !area || item.area.Overlaps(*area);
      if (!clipOp && covered(i, keep, item)) {
        if (reaches) ++coveredItems_;
        continue;
      }
      if (reaches) DrawItem(frame, item, context);
    }
    context.ClearCover();
  };
  // Draws an area whole, clipped to it: from the kept picture or the
  // background up.
  const auto drawArea = [&](const Area& area, size_t keep, bool inBand) {
    const Rect clip{static_cast<float>(area.left), static_cast<float>(height_ - area.bottom),
                    static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top)};
    context.PushClip(clip);
    coverFrom(0, keep);
    const size_t from = lay({area.left, area.top, area.right - area.left, area.bottom - area.top});
    drawItems(from, &area, area == Area{0, 0, width_, height_}, keep, inBand);
    context.PopClip();
  };
  if (partial) {
    ++partFrames_;
    playedWhole_ = false;
    for (const Area& area : damage_) drawArea(area, keepAt, false);
    // The band, drawn over as it already shows, is not among the areas
    // the window shows anew.
    if (const size_t keep = UnderBand(frame, stable, band); keep > 0) {
      drawArea(band, keep, true);
      if (bandKept) {
        ++underBands_;
        building_.rows = band.bottom;
        building_.frame = frame_;
        if (band.bottom >= height_) {
          underItems_ = keep;
          building_ = {};
        }
      } else {
        building_ = {};
      }
    }
  } else {
    damage_.clear();
    size_t from = 0;
    coverFrom(0, keepAt);
    if (cleared) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      from = lay({0, 0, width_, height_});
    }
    drawItems(from, nullptr, cleared, keepAt, false);
  }
  if (underlaid) ++underlaidFrames_;
  context.Flush();

  for (auto it = groups_.begin(); it != groups_.end();) {
    if (it->second.frame != frame_) {
      Release(it->second);
      it = groups_.erase(it);
    } else {
      ++it;
    }
  }
  for (Item& item : items_) {
    if (item.group) item.group->shown = item.area;
  }
  while (!spares_.empty() && spares_.front().frame + kSpareFrames < frame_) DropSpare();
  std::swap(last_, frame);
  std::swap(lastItems_, items_);
  lastValid_ = true;
  settled_ = false;
}

bool DrawListPlayer::Same(const DrawList& frame, size_t now, size_t before, bool groupsChanged) const {
  const Item& a = items_[now];
  const Item& b = lastItems_[before];
  if (a.group != b.group) return false;
  if (a.group) return groupsChanged || !a.group->changed;
  return frame.SameAs(a.begin, a.end, last_, b.begin, b.end);
}

void DrawListPlayer::KeepUnderlay(size_t items, DrawContext& context) {
  if (!context.CopySurface(under_)) return;
  underItems_ = items;
  underWidth_ = width_;
  underHeight_ = height_;
}

DrawListPlayer::UnderlayUse DrawListPlayer::Underlay(const DrawList& frame, bool cleared,
                                                     DrawContext& context) {
  // The items at the bottom of the frame drawn as in the last one.
  size_t stable = 0;
  if (cleared && software_ && lastValid_ && last_.Size() > 0 && frame.At(0) == last_.At(0)) {
    const size_t common = std::min(items_.size(), lastItems_.size());
    while (stable < common && Same(frame, stable, stable, false)) ++stable;
  }
  // The buffer stays for the next dialog, so that its first frame does not
  // wait for fresh memory; a new screen size frees it.
  if (underWidth_ != width_ || underHeight_ != height_) {
    underItems_ = 0;
    std::vector<uint32_t>().swap(under_);
    underWidth_ = underHeight_ = 0;
  }
  if (underItems_ > stable) underItems_ = 0;
  // A picture of more of what lies under is worth keeping instead.
  if (stable <= underItems_ || stable == items_.size() ||
      static_cast<int64_t>(width_) * height_ > kMostUnderPixels)
    return {underItems_, 0, stable};
  // The frame's own clips must all be closed under the picture, for what
  // is drawn over it opens none of them.
  if (OpenClips(frame, items_, stable) != 0) return {underItems_, 0, stable};
  if (stable == lastItems_.size()) {
    // Everything of the last frame lies under what this one adds, and the
    // screen shows just that: the picture to keep.
    KeepUnderlay(stable, context);
    return {underItems_, 0, stable};
  }
  // What lies under the changes stood still for a frame (a dim fading out
  // over a level come in under it): a frame that draws the whole screen
  // keeps its picture as it goes. Only when it is most of the frame: a
  // copy of the whole screen is not worth a few things under a screen that
  // changes all over (a scene come in).
  return {underItems_, 2 * stable >= items_.size() ? stable : 0, stable};
}

size_t DrawListPlayer::UnderBand(const DrawList& frame, size_t stable, Area& band) {
  // Only where no picture is kept at all (its rows and the band's would
  // show different items), into a buffer made for this screen.
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (!software_ || underItems_ > 0 || under_.size() != pixels || underWidth_ != width_ ||
      underHeight_ != height_) {
    building_ = {};
    return 0;
  }
  // The dim: a see-through fill of the whole screen, on its own.
  size_t dim = 0;
  for (size_t i = 1; i < items_.size() && dim == 0; ++i) {
    const Item& item = items_[i];
    if (item.group || item.end != item.begin + 1 || !(item.area == Area{0, 0, width_, height_})) continue;
    const DrawList::Command& command = frame.At(item.begin);
    if (command.op == DrawList::Op::Polygon && command.color.a > 0 && command.color.a < 1) dim = i;
  }
  // What lies under it stood still since the last frame, its clips closed.
  if (dim == 0 || stable < dim || OpenClips(frame, items_, dim) != 0) {
    building_ = {};
    return 0;
  }
  // Band after band in frames one after another, of the same items.
  if (building_.items != dim || building_.frame + 1 != frame_) building_ = {dim, 0, 0};
  const int rows = (height_ + kUnderBands - 1) / kUnderBands;
  band = {0, building_.rows, width_, std::min(height_, building_.rows + rows)};
  return dim;
}

DrawListPlayer::Cover DrawListPlayer::FindCover(const DrawList& frame, size_t from) {
  Cover best;
  int64_t most = kLeastCoverPixels - 1;
  const float h = static_cast<float>(height_);
  // A pixel edge on the screen; whatever lies off it (or is no number)
  // comes to the screen's edge.
  const auto edge = [](float v, int limit) {
    return v > 0 ? static_cast<int>(std::min(v, static_cast<float>(limit))) : 0;
  };
  // The frame's clips, each narrowed to the whole pixels it surely keeps.
  coverClips_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    // Of a thing too small to cover enough, only its clips count; a group
    // closes the clips it opens, as everywhere here.
    const Area& whole = items_[i].area;
    const bool small =
        i < from || static_cast<int64_t>(whole.right - whole.left) * (whole.bottom - whole.top) <= most;
    if (small && items_[i].group) continue;
    for (size_t k = items_[i].begin; k < items_[i].end; ++k) {
      const DrawList::Command& c = frame.At(k);
      if (c.op == DrawList::Op::PushClip) {
        Area clip{edge(std::ceil(c.clip.x), width_), edge(std::ceil(h - c.clip.yMax()), height_),
                  edge(std::floor(c.clip.xMax()), width_), edge(std::floor(h - c.clip.y), height_)};
        if (!coverClips_.empty()) {
          const Area& outer = coverClips_.back();
          clip = {std::max(clip.left, outer.left), std::max(clip.top, outer.top),
                  std::min(clip.right, outer.right), std::min(clip.bottom, outer.bottom)};
        }
        coverClips_.push_back(clip);
        continue;
      }
      if (c.op == DrawList::Op::PopClip) {
        if (!coverClips_.empty()) coverClips_.pop_back();
        continue;
      }
      if (small || c.op != DrawList::Op::Polygon || c.color.a < 1 || c.count < 4) continue;
      // A convex shape holds the band between its left and right sides
      // where both stand upright (a rounded card's straight middle).
      const Vec2* p = frame.Points(k);
      float x0 = p[0].x, x1 = p[0].x;
      for (int j = 1; j < c.count; ++j) {
        x0 = std::min(x0, p[j].x);
        x1 = std::max(x1, p[j].x);
      }
      float leftLow = INFINITY, leftHigh = -INFINITY, rightLow = INFINITY, rightHigh = -INFINITY;
      for (int j = 0; j < c.count; ++j) {
        if (p[j].x == x0) {
          leftLow = std::min(leftLow, p[j].y);
          leftHigh = std::max(leftHigh, p[j].y);
        }
        if (p[j].x == x1) {
          rightLow = std::min(rightLow, p[j].y);
          rightHigh = std::max(rightHigh, p[j].y);
        }
      }
      const float y0 = std::max(leftLow, rightLow), y1 = std::min(leftHigh, rightHigh);
      if (!(y1 > y0)) continue;
      // A pixel inside by more than a pixel, whichever way the rasteriser
      // rounds the edges.
      Area a{edge(std::ceil(x0) + 1, width_), edge(std::ceil(h - y1) + 1, height_),
             edge(std::floor(x1) - 1, width_), edge(std::floor(h - y0) - 1, height_)};
      if (!coverClips_.empty()) {
        const Area& clip = coverClips_.back();
        a = {std::max(a.left, clip.left), std::max(a.top, clip.top), std::min(a.right, clip.right),
             std::min(a.bottom, clip.bottom)};
      }
      if (a.Empty()) continue;
      const int64_t pixels = static_cast<int64_t>(a.right - a.left) * (a.bottom - a.top);
      if (pixels > most) {
        most = pixels;
        best = {a, i};
      }
    }
  }
  return best;
}

bool DrawListPlayer::FindDamage(const DrawList& frame, std::vector<Area>& damage) const {
  if (!(frame.At(0) == last_.At(0))) return false;
  // The frames are matched from both ends; what lies between (things come
  // or gone, such as a dialog's labels coming into view) is drawn where it
  // was and where it is.
  const size_t n = items_.size(), m = lastItems_.size();
  const auto same = [&](size_t now, size_t before) { return Same(frame, now, before, true); };
  size_t first = 0;
  while (first < n && first < m && same(first, first)) ++first;
  size_t last = 0;
  while (last < n - first && last < m - first && same(n - 1 - last, m - 1 - last)) ++last;
  const auto changedGroup = [&damage](const Item& now, const Item& before) {
    if (!now.group || !now.group->changed) return;
    if (!before.area.Empty()) damage.push_back(before.area);
    if (!now.area.Empty() && !(now.area == before.area)) damage.push_back(now.area);
  };
  for (size_t i = 0; i < first; ++i) changedGroup(items_[i], lastItems_[i]);
  for (size_t k = 0; k < last; ++k) changedGroup(items_[n - 1 - k], lastItems_[m - 1 - k]);
  // A clip come, gone or changed changes what the things under it show.
  const auto unmatched = [&damage](const DrawList& list, const Item& item) {
    const DrawList::Op op = list.At(item.begin).op;
    if (!item.group && (op == DrawList::Op::PushClip || op == DrawList::Op::PopClip)) return false;
    if (!item.area.Empty()) damage.push_back(item.area);
    return true;
  };
  for (size_t i = first; i < n - last; ++i) {
    if (!unmatched(frame, items_[i])) return false;
  }
  for (size_t j = first; j < m - last; ++j) {
    if (!unmatched(last_, lastItems_[j])) return false;
  }
  // Where areas overlap, one drawing of both saves drawing the overlap twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < damage.size() && !merged; ++i) {
      for (size_t j = i + 1; j < damage.size(); ++j) {
        if (!damage[i].Overlaps(damage[j])) continue;
        Area& a = damage[i];
        const Area& b = damage[j];
        a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
        damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  // Texts scaled on their way to the screen are sampled from where the
  // clip starts; only whole copies and shapes come out the same clipped.
  for (const Item& item : items_) {
    const DrawList::Command& c = frame.At(item.begin);
    if (item.group || c.op != DrawList::Op::Texture) continue;
    if (std::none_of(damage.begin(), damage.end(), [&item](const Area& a) { return a.Overlaps(item.area); }))
      continue;
    int w = 0, h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    const Rect b = frame.Bounds(item.begin, item.end);
    if (b.width != static_cast<float>(w) || b.height != static_cast<float>(h)) return false;
  }
  return true;
}

void DrawListPlayer::UpdateGroup(const DrawList& frame, const Item& item, size_t index, bool clipped,
                                 DrawContext& context) {
  Group& group = *item.group;
  // A group that changes (it moves, fades, grows) is drawn as it is; one
  // that stayed the same for a frame gets its picture.
  group.changed = !frame.SameAs(item.begin, item.end, group.seen);
  // A hardware renderer draws a group's shapes in one batch with the rest,
  // where a copy of a picture would break the batch: it draws them.
  if (group.changed || clipped || !software_ || item.begin == item.end) {
    if (group.changed) frame.CopyTo(item.begin, item.end, group.seen);
    group.pictured = false;
    group.inexact = clipped || !software_;
    return;
  }
  const bool onBackground = Bare(items_, index);
  if (group.onBackground != onBackground || (onBackground && !(group.background == background_))) {
    group.pictured = false;
    group.inexact = false;
  }
  if (!group.pictured && !group.inexact && picturesLeft_ > 0) {
    --picturesLeft_;
    context.Flush();
    group.onBackground = onBackground;
    group.background = background_;
    if (!Picture(group, frame, item.begin, item.end, context)) group.inexact = true;
  }
}

void DrawListPlayer::DrawItem(const DrawList& frame, const Item& item, DrawContext& context) {
  Group* group = item.group;
  if (!group || !group->pictured || group->inexact) {
    frame.Play(context, item.begin, item.end);
    return;
  }
  if (!group->texture) return;  // nothing of it on the screen
  context.Flush();
  const SDL_Rect src{0, 0, group->area.right - group->area.left, group->area.bottom - group->area.top};
  const SDL_Rect dst{group->area.left, group->area.top, src.w, src.h};
  SDL_RenderCopy(renderer_, group->texture, &src, &dst);
}

bool DrawListPlayer::Picture(Group& group, const DrawList& frame, size_t begin, size_t end,
                             DrawContext& screen) {
  // Off the background, only where every pixel ends up fully covered or
  // untouched does a blended copy give what drawing gives: a half-covered
  // pixel would be blended twice. Only a software renderer lets us look.
  const bool blends = !group.onBackground && frame.MayBlend(begin, end);
  if (blends && !software_) return false;
  group.area = AreaOf(frame, begin, end);
  group.pictured = true;
  const int width = group.area.right - group.area.left, height = group.area.bottom - group.area.top;
  if (group.area.Empty()) {
    SpareTexture(group);
    return true;
  }
  int have = 0, haveH = 0;
  if (group.texture) SDL_QueryTexture(group.texture, nullptr, nullptr, &have, &haveH);
  if (have < width || haveH < height) {
    SpareTexture(group);
    group.texture = TextureFor(width, height);
    if (!group.texture) return false;
  }
  SDL_SetTextureBlendMode(group.texture, group.onBackground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, group.texture) != 0) {
    Release(group);
    return false;
  }
  const SDL_Color under = group.onBackground ? DrawContext::ToSdl(group.background) : SDL_Color{0, 0, 0, 0};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, under.r, under.g, under.b, under.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  {
    DrawContext inner(*renderer_, screen.ScreenWidth(), screen.ScreenHeight(), screen.Text());
    inner.SetOrigin(group.area.left, group.area.top);
    frame.Play(inner, begin, end);
  }
  bool exact = true;
  if (blends) {
    std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const SDL_Rect all{0, 0, width, height};
    exact = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0 &&
            std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) {
              const Uint32 alpha = p >> 24;
              return alpha == 0 || alpha == 255;
            });
  }
  SDL_SetRenderTarget(renderer_, previous);
  ++groupRenders_;
  if (!exact) {
    Release(group);
    return false;
  }
  return true;
}

}  // namespace Platform::Render
