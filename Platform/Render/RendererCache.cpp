#include "Platform/Render/RendererCache.h"

#include <memory>

#include "Platform/Render/TextTextureCache.h"

namespace Platform::Render {
namespace {

struct CacheState {
  // At exit the renderer may be gone already; its textures go with it.
  ~CacheState() {
    if (text) text->Abandon();
  }
  std::unique_ptr<TextTextureCache> text;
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

void ReleaseRenderer(SDL_Renderer* renderer) {
  CacheState& state = State();
  if (state.text && state.text->Renderer() == renderer) state.text.reset();
}

TextCacheStats GetTextCacheStats() {
  const CacheState& state = State();
  if (!state.text) return {};
  return {state.text->Size(), state.text->RenderCount()};
}

}  // namespace Platform::Render
