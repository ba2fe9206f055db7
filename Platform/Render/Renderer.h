#pragma once

#include <cstddef>
#include <memory>

struct SDL_Renderer;

namespace Platform::Render {

class DrawListPlayer;
class TextTextureCache;

// Texts rendered and kept on one renderer; for tests.
struct TextCacheStats {
  std::size_t cached = 0;
  unsigned long long rendered = 0;
  // Drawn straight from their kept pixels into the screen's surface.
  unsigned long long straight = 0;
};

// A renderer with what stays cached on it between frames: rendered text, the
// last frame drawn and the pictures of draw groups. It owns the SDL renderer
// and destroys the cached textures before it, so no texture is used after its
// renderer is gone, and a renderer made later at the same address starts
// with nothing cached. Whoever makes the renderer holds one of these.
class Renderer {
 public:
  // Takes the renderer, which may be null (there is then nothing to draw on).
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Get() const { return renderer_; }

  TextTextureCache& Text();
  DrawListPlayer& Player();
  // The renderer's textures are gone (it reported its device or targets
  // reset): cached text and pictures are made anew.
  void TexturesLost();

  TextCacheStats TextStats() const;

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<TextTextureCache> text_;
  std::unique_ptr<DrawListPlayer> player_;
};

}  // namespace Platform::Render
