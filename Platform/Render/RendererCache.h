#pragma once

#include <cstddef>

struct SDL_Renderer;

namespace Platform::Render {

class DrawListPlayer;
class TextTextureCache;

// Rendered text, the last frame drawn and the pictures of draw groups stay
// cached on the renderer drawn on last, between frames. Call ReleaseRenderer
// before destroying a renderer that has been drawn on (or after the renderer
// reports that its device was reset), so that no texture of it is used again.
TextTextureCache& TextCacheFor(SDL_Renderer* renderer);
DrawListPlayer& PlayerFor(SDL_Renderer* renderer);
void ReleaseRenderer(SDL_Renderer* renderer);

// Texts rendered and kept for the renderer drawn on last; for tests.
struct TextCacheStats {
  std::size_t cached = 0;
  unsigned long long rendered = 0;
};
TextCacheStats GetTextCacheStats();

}  // namespace Platform::Render
