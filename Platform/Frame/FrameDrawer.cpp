#include "Platform/Frame/FrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/DrawContext.h"
#include "Platform/Render/DrawGroup.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/DrawListPlayer.h"
#include "Platform/Render/Drawable.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/TextEngine.h"
#include "Platform/Render/TextTextureCache.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/Graphic.h"
#include "Platform/Widgets/UiTree.h"

namespace Platform::Frame {

using Render::Camera;
using Render::Drawable;
using Render::DrawContext;
using Render::DrawGroup;
using Render::DrawList;
namespace {

// A drawable of the world as it was found for a frame.
struct Found {
  Drawable* drawable;
  uint64_t creation;
  int sortingOrder;
  friend bool operator==(const Found&, const Found&) = default;
};

// Lists reused from frame to frame to spare allocations; each runtime has its own.
struct FrameState {
  std::vector<Drawable*> gathered;
  std::vector<Drawable*> drawables;
  std::vector<Drawable*> ungrouped;
  std::vector<Widgets::Canvas*> canvases;
  std::unordered_map<const Object*, DrawGroup*> groups;  // by the object they sit on
  std::unordered_map<const Object*, DrawGroup*> owners;  // of objects looked at when sorted
  // The world's drawables as last sorted into groups, and the hierarchy
  // then: while the same ones are active, in the same sorting orders and
  // the same places, the drawing order and each group's members hold.
  std::vector<Found> found;
  uint64_t foundHierarchy = 0;
  const std::vector<Drawable*>* world = nullptr;  // what to draw: drawables or ungrouped
  DrawList list;
  // A window takes the change count's word that nothing changed; elsewhere
  // every frame is recorded and checked against it.
  bool trustChanges = false;
};

// Of the runtime being drawn, which DrawFrame makes current.
FrameState& State() { return Runtime::Current().ModuleState<FrameState>(); }

DrawGroup* OwnerOf(FrameState& state, const Object* object) {
  if (!object) return nullptr;
  if (auto it = state.owners.find(object); it != state.owners.end()) return it->second;
  DrawGroup* owner = nullptr;
  if (auto it = state.groups.find(object); it != state.groups.end()) {
    owner = it->second;
  } else {
    owner = OwnerOf(state, object->GetParent());
  }
  state.owners.emplace(object, owner);
  return owner;
}

// Hands every drawable under a group to that group; what is left are the
// drawables drawn on their own, and the groups.
const std::vector<Drawable*>& SortIntoGroups(FrameState& state, const std::vector<Drawable*>& drawables) {
  state.groups.clear();
  for (Drawable* d : drawables) {
    if (!d->IsGroup()) continue;
    auto* group = static_cast<DrawGroup*>(d);
    group->Members().clear();
    state.groups.emplace(&group->GetObject(), group);
  }
  if (state.groups.empty()) return drawables;
  state.owners.clear();
  state.ungrouped.clear();
  for (Drawable* d : drawables) {
    DrawGroup* owner = d->IsGroup() ? nullptr : OwnerOf(state, &d->GetObject());
    if (owner) {
      owner->Members().push_back(d);
    } else {
      state.ungrouped.push_back(d);
    }
  }
  return state.ungrouped;
}

// The world's drawables in drawing order, the groups holding their
// members: sorted anew only when a drawable came, went, was switched or
// took another sorting order, or an object was switched or moved.
const std::vector<Drawable*>& WorldInOrder(FrameState& state, Runtime& runtime) {
  Drawable::Gather(runtime, state.gathered);
  const auto found = [](Drawable* d) { return Found{d, d->CreationIndex(), d->sortingOrder}; };
  if (state.world && state.foundHierarchy == Object::HierarchyVersion() &&
      std::equal(state.found.begin(), state.found.end(), state.gathered.begin(), state.gathered.end(),
                 [&found](const Found& f, Drawable* d) { return f == found(d); }))
    return *state.world;
  state.found.clear();
  for (Drawable* d : state.gathered) state.found.push_back(found(d));
  state.foundHierarchy = Object::HierarchyVersion();
  state.drawables = state.gathered;
  Drawable::SortForDrawing(state.drawables);
  state.world = &SortIntoGroups(state, state.drawables);
  return *state.world;
}

void DrawWorld(Runtime& runtime, DrawContext& context, const Camera& camera) {
  FrameState& state = State();
  const Affine worldToScreen = camera.WorldToScreen();
  DrawList& list = state.list;
  for (Drawable* d : WorldInOrder(state, runtime)) {
    if (!d->IsGroup()) {
      d->Draw(context, worldToScreen);
      continue;
    }
    auto* group = static_cast<DrawGroup*>(d);
    list.BeginGroup(group->CreationIndex());
    for (Drawable* member : group->Members()) member->Draw(context, worldToScreen);
    list.EndGroup();
  }
}

void DrawCanvas(Widgets::Canvas& canvas, DrawContext& context) {
  Widgets::UiTree::Visitor visitor;
  visitor.visit = [&context](Object& object, const Widgets::UiNode& node, const std::optional<Rect>&) {
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Widgets::Graphic*>(component.get());
      if (graphic && graphic->IsEnabled()) graphic->DrawUi(context, node);
    }
  };
  visitor.pushClip = [&context](const Rect& clip) { context.PushClip(clip); };
  visitor.popClip = [&context] { context.PopClip(); };
  Widgets::UiTree::Walk(canvas, visitor);
}

}  // namespace

namespace {

DrawList& Record(Runtime& runtime, SDL_Renderer& renderer, Color noCameraBackground,
                 Render::TextTextureCache& text) {
  const Screen& screen = runtime.GetScreen();
  const Camera* camera = Camera::Main(runtime);
  DrawList& list = State().list;
  list.Begin(screen.width, screen.height, camera ? camera->backgroundColor : noCameraBackground,
             Render::TextEngine::Get().Generation());
  // Drawing moves nothing.
  const Object::FrozenTransforms frozen;
  DrawContext recorder(renderer, screen.width, screen.height, text);
  recorder.RecordInto(&list);
  if (camera) DrawWorld(runtime, recorder, *camera);
  auto& canvases = State().canvases;
  Widgets::Canvas::Collect(runtime, canvases);
  for (Widgets::Canvas* canvas : canvases) DrawCanvas(*canvas, recorder);
  return list;
}

}  // namespace

void TrustChangeCount(Runtime& runtime, bool trust) {
  runtime.ModuleState<FrameState>().trustChanges = trust;
}

bool DrawFrame(Runtime& runtime, Render::Renderer& target, Color noCameraBackground, SDL_Surface* pixels) {
  SDL_Renderer* renderer = target.Get();
  if (!renderer) return false;
  const Runtime::Working working(runtime);
  const Screen& screen = runtime.GetScreen();
  Render::TextTextureCache& text = target.Text();
  Render::DrawListPlayer& player = target.Player();
  const uint64_t changes = Changes::Count();
  const bool unchanged = player.HoldsFrame() && player.RecordedAt() == changes;
  if (unchanged && State().trustChanges) {
    // Nothing that could change the picture did: the renderer holds it.
    if (player.Unsettled()) {
      DrawContext context(*renderer, screen.width, screen.height, text, pixels);
      player.Settle(context);
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    return false;
  }
  // Recording the frame is cheap; drawing it is what costs.
  DrawList& list = Record(runtime, *renderer, noCameraBackground, text);
  const bool draw = !player.IsLastDrawn(list);
  player.SetRecordedAt(changes);
  if (draw && unchanged) {
    runtime.ReportFailure(
        std::make_exception_ptr(std::logic_error(
            "the picture changed in a frame that counted no change (see Platform::Changes)")),
        "frame");
  }
  {
    DrawContext context(*renderer, screen.width, screen.height, text, pixels);
    if (draw) {
      player.Play(list, context);
    } else {
      player.Settle(context);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  text.EndFrame();
  return draw;
}

void DrawFrameAnew(Runtime& runtime, Render::Renderer& target, Color noCameraBackground,
                   SDL_Surface* pixels) {
  SDL_Renderer* renderer = target.Get();
  if (!renderer) return;
  const Runtime::Working working(runtime);
  const Screen& screen = runtime.GetScreen();
  Render::TextTextureCache& text = target.Text();
  DrawList& list = Record(runtime, *renderer, noCameraBackground, text);
  {
    DrawContext context(*renderer, screen.width, screen.height, text, pixels);
    Render::DrawListPlayer::PlayWhole(list, context);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace Platform::Frame
