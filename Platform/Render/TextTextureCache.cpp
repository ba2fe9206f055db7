/*
 * Renders a line of text once per size and weight and hands out the same texture until it goes
 * unused or the fonts change. Get first drops entries of other fonts, then looks up the key and
 * renders on a miss. EndFrame advances the frame count by which entries age.
 */
#include "Platform/Render/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "Platform/Render/DrawContext.h"
#include "Platform/Render/TextEngine.h"

namespace Platform::Render {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), keepPixels_(IsSoftwareRenderer(renderer)) {}

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Release(Entry& entry) {
  if (!entry.texture) return;
  // The surface is reachable only through the texture, so it is freed first; without kept pixels
  // it is null, which SDL_FreeSurface accepts.
  SDL_FreeSurface(static_cast<SDL_Surface*>(SDL_GetTextureUserData(entry.texture)));
  SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

void TextTextureCache::Clear() {
  for (auto& [key, item] : entries_) Release(item.entry);
  entries_.clear();
}

const TextTextureCache::Entry* TextTextureCache::Get(const std::string& text, int pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  TextEngine& engine = TextEngine::Get();
  // Text rendered with another runtime's fonts, or with fonts since changed,
  // is out of date.
  if (&engine != engine_ || engine.Generation() != generation_) {
    Clear();
    engine_ = &engine;
    generation_ = engine.Generation();
  }
  key_.clear();
  key_ += text;
  // Keeps text and size apart: without it, "1" at size 12 and "11" at size 2 would share a key.
  key_ += '\0';
  key_ += std::to_string(pixelSize);
  key_ += bold ? 'b' : 'r';
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.entry.texture ? &it->second.entry : nullptr;
  }
  Item item;
  item.lastUsed = frame_;
  if (TTF_Font* face = engine.Font(pixelSize, bold)) {
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      item.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      item.entry.width = surface->w;
      item.entry.height = surface->h;
      if (item.entry.texture) {
        SDL_SetTextureBlendMode(item.entry.texture, SDL_BLENDMODE_BLEND);
        ++renders_;
      }
      if (item.entry.texture && keepPixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // From here the surface belongs to the texture, and Release frees both.
        SDL_SetTextureUserData(item.entry.texture, surface);
      } else {
        SDL_FreeSurface(surface);
      }
    }
  }
  // A failure is remembered too, so that it is not retried every frame.
  auto [it, inserted] = entries_.emplace(key_, item);
  // Map entries do not move when the map grows, so the pointer holds until Clear or EndFrame
  // removes the entry.
  return it->second.entry.texture ? &it->second.entry : nullptr;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  // Sweeping only every 30th frame means an unused entry goes 121 to 150 frames after its last
  // use.
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Release(it->second.entry);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Platform::Render
