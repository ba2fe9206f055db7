#include "Platform/Render/RendererCache.h"

#include <memory>

#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/TextTextureCache.h"

namespace Platform::Render {
namespace {

struct CacheState {
  // At exit the renderer may be gone already; its textures go with it.
  ~CacheState() {
    if (text) text->Abandon();
    if (player) player->Abandon();
  }
  std::unique_ptr<TextTextureCache> text;
  std::unique_ptr<DrawListPlayer> player;
};

CacheState& State() {
  static CacheState state;
  return state;
}

}  // namespace

TextTextureCache& TextCacheFor(SDL_Renderer* renderer) {
  CacheState& state = State();
  if (!state.text || state.text->Renderer() != renderer) {
    // A different renderer: the old one's textures went with it, unless
    // ReleaseRenderer destroyed them first.
    if (state.text) state.text->Abandon();
    state.text = std::make_unique<TextTextureCache>(renderer);
  }
  return *state.text;
}

DrawListPlayer& PlayerFor(SDL_Renderer* renderer) {
  CacheState& state = State();
  if (!state.player || state.player->Renderer() != renderer) {
    if (state.player) state.player->Abandon();
    state.player = std::make_unique<DrawListPlayer>(renderer);
  }
  return *state.player;
}

void ReleaseRenderer(SDL_Renderer* renderer) {
  CacheState& state = State();
  if (state.text && state.text->Renderer() == renderer) state.text.reset();
  if (state.player && state.player->Renderer() == renderer) state.player.reset();
}

TextCacheStats GetTextCacheStats() {
  const CacheState& state = State();
  if (!state.text) return {};
  return {state.text->Size(), state.text->RenderCount()};
}

}  // namespace Platform::Render
