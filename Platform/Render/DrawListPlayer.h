#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Platform/Render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Render {

class DrawContext;

// Plays recorded frames on one renderer. It remembers the last frame drawn,
// so that an unchanged frame is not drawn again. On a software renderer,
// where drawing many small shapes is what costs, it also keeps the picture
// of every draw group in a texture: a group drawn as it was in the frame
// before is copied from its texture, pixel for pixel what drawing it would
// give. (A hardware renderer draws the shapes in one batch; copies of
// pictures would break it into one call each.)
//
// A group with nothing drawn under it yet in the frame lies on the bare
// background: its picture is drawn on that background, so it is opaque and
// copied without blending, which is both quick and exact whatever the group
// holds. Elsewhere the picture is kept only when every pixel of it is fully
// covered or untouched, which a blended copy reproduces exactly too.
//
// On a software renderer, whose picture stays from frame to frame, a frame
// that differs from the last only inside some groups is drawn only where
// those groups were and are now, clipped there.
//
// When a frame only adds things over the last one (a dialog's dim coming
// over the screen), the software renderer's picture is kept as it was; when
// most of a frame stood still under what changes (a dim fading out over a
// level come in beneath it), the picture is kept as that part is drawn. As
// long as what lies under stays the same, the frames after put that
// picture back where they change and draw only what came over it. A dim
// fading over the whole screen then costs a copy and a blend, not the
// whole screen drawn again under it.
//
// On a software renderer, what lies under a large opaque shape drawn later
// in the frame (a dialog's card) is not drawn where the shape surely
// covers it: the things wholly inside, and that part of the background,
// the kept picture put back and a dim blended over them. A frame that
// keeps the picture of its lower part as it goes draws all of that part.
//
// While a dim stays and what lies under it stands still, but something
// over it moves (a dialog sliding out over the next level), each frame
// drawn where it changed also draws a band of rows of the screen whole and
// keeps that band's picture of what lies under the dim: after a few frames
// the picture is whole, and the frame in which the dim starts to fade puts
// it back rather than drawing the whole screen again under the dim.
class DrawListPlayer {
 public:
  explicit DrawListPlayer(SDL_Renderer* renderer);
  DrawListPlayer(const DrawListPlayer&) = delete;
  DrawListPlayer& operator=(const DrawListPlayer&) = delete;
  ~DrawListPlayer();

  SDL_Renderer* Renderer() const { return renderer_; }

  // Whether `frame` is what was drawn last (and the renderer still holds).
  bool IsLastDrawn(const DrawList& frame) const { return lastValid_ && frame == last_; }
  // Draws `frame` with `context` (which draws on this renderer) and keeps it
  // as the last drawn.
  void Play(DrawList& frame, DrawContext& context);
  // Draws `frame` whole on `context`'s renderer, copying no picture.
  static void PlayWhole(const DrawList& frame, DrawContext& context);
  // Makes pictures of groups that stood still, in a frame that was not
  // drawn because it equals the last one: idle time does the work.
  void Settle(DrawContext& context);
  // The renderer's picture is gone (a window uncovered, a resize): the next
  // frame is drawn whatever it shows.
  void Forget() { lastValid_ = false; }
  // Whether the renderer holds a frame drawn here.
  bool HoldsFrame() const { return lastValid_; }
  // Whether Settle has pictures left to make.
  bool Unsettled() const { return lastValid_ && software_ && !settled_; }
  // The change count (see Changes) the last frame was recorded at.
  uint64_t RecordedAt() const { return recordedAt_; }
  void SetRecordedAt(uint64_t count) { recordedAt_ = count; }

  // Group pictures drawn into textures so far; for tests of the caching.
  uint64_t GroupRenders() const { return groupRenders_; }
  // Textures made for them so far; for tests of the reuse of spare ones.
  uint64_t TexturesMade() const { return texturesMade_; }
  // Frames drawn only where they changed so far; for tests.
  uint64_t PartFrames() const { return partFrames_; }
  // Frames drawn over the kept picture of what lay under them; for tests.
  uint64_t UnderlaidFrames() const { return underlaidFrames_; }
  // Bands of rows of a picture under a dim made so far; for tests.
  uint64_t UnderBands() const { return underBands_; }
  // Frames drawn leaving out what a shape drawn over it covers, and the
  // things left out in them, so far; for tests.
  uint64_t CoveredFrames() const { return coveredFrames_; }
  uint64_t CoveredItems() const { return coveredItems_; }

  // A rectangle of screen pixels, top-left origin, right and bottom excluded.
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Overlaps(const Area& o) const {
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    friend bool operator==(const Area&, const Area&) = default;
  };
  // Where the last frame played was drawn: the whole screen, or only these
  // areas (what a window then needs to show anew).
  bool PlayedWhole() const { return playedWhole_; }
  const std::vector<Area>& PlayedAreas() const { return damage_; }

 private:
  struct Group {
    DrawList seen;  // as drawn in the last frame that had the group
    SDL_Texture* texture = nullptr;
    Area area;                  // where its picture goes on the screen
    bool pictured = false;      // the texture holds `seen` as drawn on `underlay`
    bool inexact = false;       // `seen` cannot be copied exactly; drawn plainly
    bool onBackground = false;  // the picture is drawn on the background colour
    Color background;
    Area shown;            // of what it drew in the last frame
    bool changed = false;  // in this frame
    uint64_t frame = 0;
  };
  // One thing of a frame: a command drawn on its own, or a whole group.
  struct Item {
    size_t begin = 0, end = 0;  // commands; a group's without its bounds
    Group* group = nullptr;
    Area area;
  };
  Area AreaOf(const DrawList& frame, size_t begin, size_t end) const;
  void Split(const DrawList& frame);
  // Whether nothing before the item in the frame reaches its area.
  bool Bare(const std::vector<Item>& items, size_t item) const;
  // How many clips the first `count` of a frame's items leave open.
  static int OpenClips(const DrawList& frame, const std::vector<Item>& items, size_t count);
  void UpdateGroup(const DrawList& frame, const Item& item, size_t index, bool clipped, DrawContext& context);
  void DrawItem(const DrawList& frame, const Item& item, DrawContext& context);
  bool FindDamage(const DrawList& frame, std::vector<Area>& damage) const;
  // Whether an item of this frame is one of the last frame's, drawn the
  // same; a changed group counts as the same when `groupsChanged`.
  bool Same(const DrawList& frame, size_t now, size_t before, bool groupsChanged) const;
  // For this frame: how many items at the bottom the kept picture shows (0
  // for none), keeping or dropping it first, and after how many items the
  // frame, drawn whole, has a better picture to keep (0 for none).
  struct UnderlayUse {
    size_t under = 0, keepAt = 0;
    size_t stable = 0;  // items at the bottom drawn as in the last frame
  };
  UnderlayUse Underlay(const DrawList& frame, bool cleared, DrawContext& context);
  // Keeps the screen's picture as the one of the first `items` items.
  void KeepUnderlay(size_t items, DrawContext& context);
  // For a frame drawn where it changed: the items under a dim whose
  // picture to make a band of rows of in this frame (0 for none), and the
  // band.
  size_t UnderBand(const DrawList& frame, size_t stable, Area& band);
  // The screen pixels that the largest opaque shape among the items from
  // `from` on surely fills, and its item; an empty area for none worth it.
  struct Cover {
    Area area;
    size_t item = 0;
  };
  Cover FindCover(const DrawList& frame, size_t from);
  bool Picture(Group& group, const DrawList& frame, size_t begin, size_t end, DrawContext& screen);
  // Gives up a group's picture, its texture kept as a spare.
  void Release(Group& group);
  void SpareTexture(Group& group);
  // A texture to draw a picture of this size on: a spare one at least as
  // large and not much larger, else a new one; nullptr when none is made.
  SDL_Texture* TextureFor(int width, int height);
  void DropSpare();  // the oldest

  SDL_Renderer* renderer_;
  bool software_ = false;
  DrawList last_;
  bool lastValid_ = false;
  std::unordered_map<uint64_t, Group> groups_;
  uint64_t frame_ = 0;
  uint64_t groupRenders_ = 0;
  uint64_t partFrames_ = 0;
  // This frame's: its background, its size, and its items.
  Color background_;
  int width_ = 0, height_ = 0;
  std::vector<Item> items_;
  std::vector<Item> lastItems_;
  std::vector<Area> damage_;
  // Pictures made in one frame at most, so that a screen that stops moving
  // all at once spreads the work over a few frames.
  static constexpr int kPicturesPerFrame = 12;
  int picturesLeft_ = 0;
  // The picture of this many items at the bottom of the frame, alone, and
  // of the screen's size; none above this many pixels.
  std::vector<uint32_t> under_;
  size_t underItems_ = 0;
  int underWidth_ = 0, underHeight_ = 0;
  uint64_t underlaidFrames_ = 0;
  // Textures of groups gone, for the pictures of groups to come (the next
  // level's cells have the sizes of the last one's): a new texture is
  // fresh memory, cleared and faulted in page by page. The oldest go
  // first (past kMostSpares of them or kMostSpareBytes), and any unused
  // for kSpareFrames frames.
  struct Spare {
    SDL_Texture* texture;
    int width, height;
    uint64_t frame;
    int64_t Bytes() const { return 4 * static_cast<int64_t>(width) * height; }
  };
  std::vector<Spare> spares_;
  int64_t spareBytes_ = 0;
  static constexpr size_t kMostSpares = 48;
  static constexpr int64_t kMostSpareBytes = 16 << 20;
  static constexpr uint64_t kSpareFrames = 600;
  uint64_t texturesMade_ = 0;
  // The picture of the items under a dim, made so far down to this row,
  // in the frame counted; kUnderBands bands make it.
  struct UnderBuild {
    size_t items = 0;
    int rows = 0;
    uint64_t frame = 0;
  };
  UnderBuild building_;
  static constexpr int kUnderBands = 8;
  uint64_t underBands_ = 0;
  uint64_t coveredFrames_ = 0, coveredItems_ = 0;
  std::vector<Area> coverClips_;
  // Smaller shapes cover too little to be worth looking under.
  static constexpr int64_t kLeastCoverPixels = 128 * 128;
  static constexpr int64_t kMostUnderPixels = 12'000'000;
  static constexpr size_t kUnderTouchedPerFrame = 256 * 1024;
  bool settled_ = false;
  bool playedWhole_ = true;
  uint64_t recordedAt_ = 0;
};

}  // namespace Platform::Render
