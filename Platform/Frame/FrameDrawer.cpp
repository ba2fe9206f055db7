#include "Platform/Frame/FrameDrawer.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/Drawable.h"
#include "Platform/Render/RendererCache.h"
#include "Platform/Render/TextTextureCache.h"
#include "Platform/Ui/Canvas.h"
#include "Platform/Ui/Graphic.h"
#include "Platform/Ui/UiTree.h"

namespace Platform::Frame {

using Render::Camera;
using Render::Drawable;
using Render::DrawContext;
namespace {

// Lists reused from frame to frame to spare allocations.
struct FrameState {
  std::vector<Drawable*> drawables;
  std::vector<Ui::Canvas*> canvases;
};

FrameState& State() {
  static FrameState state;
  return state;
}

void DrawWorld(Runtime& runtime, DrawContext& context, const Camera& camera) {
  auto& drawables = State().drawables;
  Drawable::Collect(runtime, drawables);
  const Affine worldToScreen = camera.WorldToScreen();
  for (Drawable* d : drawables) d->Draw(context, worldToScreen);
}

void DrawCanvas(Ui::Canvas& canvas, DrawContext& context) {
  Ui::UiTree::Visitor visitor;
  visitor.visit = [&context](Object& object, const Ui::UiNode& node, const std::optional<Rect>&) {
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Ui::Graphic*>(component.get());
      if (graphic && graphic->IsEnabled()) graphic->DrawUi(context, node);
    }
  };
  visitor.pushClip = [&context](const Rect& clip) { context.PushClip(clip); };
  visitor.popClip = [&context] { context.PopClip(); };
  Ui::UiTree::Walk(canvas, visitor);
}

}  // namespace

void DrawFrame(Runtime& runtime, SDL_Renderer* renderer, Color noCameraBackground, SDL_Surface* pixels) {
  if (!renderer) return;
  const Screen& screen = runtime.GetScreen();
  const Camera* camera = Camera::Main(runtime);
  const SDL_Color bg = DrawContext::ToSdl(camera ? camera->backgroundColor : noCameraBackground);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  Render::TextTextureCache& text = Render::TextCacheFor(renderer);
  {
    DrawContext context(*renderer, screen.width, screen.height, text, pixels);
    if (camera) DrawWorld(runtime, context, *camera);
    context.Flush();
    auto& canvases = State().canvases;
    Ui::Canvas::Collect(runtime, canvases);
    for (Ui::Canvas* canvas : canvases) DrawCanvas(*canvas, context);
    context.Flush();
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  text.EndFrame();
}

}  // namespace Platform::Frame
