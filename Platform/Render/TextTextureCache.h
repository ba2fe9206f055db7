#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Render {

class TextEngine;

// Rendered lines of text for one renderer, white on transparent, so that a
// label changes colour (or fades) without being rendered again. A texture
// that no frame has drawn for a while is released, and every one when the
// fonts change. For a software renderer each texture keeps its rendered
// pixels as its user data (an SDL_Surface), which the drawing blends
// straight into the screen's surface.
class TextTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit TextTextureCache(SDL_Renderer* renderer);
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;
  ~TextTextureCache();

  SDL_Renderer* Renderer() const { return renderer_; }

  // The texture of one line; nullptr for empty text or without fonts.
  const Entry* Get(const std::string& text, int pixelSize, bool bold);
  // Ends a frame: releases what has gone unused for kKeepFrames frames.
  void EndFrame();

  size_t Size() const { return entries_.size(); }
  // Textures rendered so far; for tests of the caching.
  uint64_t RenderCount() const { return renders_; }
  // Texts the drawing blended straight from their kept pixels; for tests.
  uint64_t StraightCount() const { return straight_; }
  void CountStraight() { ++straight_; }

  static constexpr uint64_t kKeepFrames = 120;

 private:
  struct Item {
    Entry entry;
    uint64_t lastUsed = 0;
  };
  void Clear();
  static void Release(Entry& entry);
  SDL_Renderer* renderer_;
  bool keepPixels_ = false;
  std::unordered_map<std::string, Item> entries_;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
  uint64_t straight_ = 0;
  // The fonts the entries were rendered with.
  const TextEngine* engine_ = nullptr;
  unsigned generation_ = 0;
  std::string key_;
};

}  // namespace Platform::Render
