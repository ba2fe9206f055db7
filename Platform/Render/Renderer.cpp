/*
 * Owns an SDL renderer and builds its text cache and draw list player on first use. TexturesLost
 * drops both and the next Text or Player call makes a new one, so references returned earlier must
 * not be kept across it.
 */
#include "Platform/Render/Renderer.h"

#include <SDL.h>

#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/TextTextureCache.h"

namespace Platform::Render {

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {}

Renderer::~Renderer() {
  TexturesLost();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

TextTextureCache& Renderer::Text() {
  if (!text_) text_ = std::make_unique<TextTextureCache>(renderer_);
  return *text_;
}

DrawListPlayer& Renderer::Player() {
  if (!player_) player_ = std::make_unique<DrawListPlayer>(renderer_);
  return *player_;
}

void Renderer::TexturesLost() {
  text_.reset();
  player_.reset();
}

TextCacheStats Renderer::TextStats() const {
  // Asking for the counts does not create the cache.
  if (!text_) return {};
  return {text_->Size(), text_->RenderCount(), text_->StraightCount()};
}

}  // namespace Platform::Render
