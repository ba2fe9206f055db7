/*
 * Walks the object trees of the loaded scenes and turns them into a flat list of entries: name,
 * path, pixel rectangle, text, and whether a tap would land. Rectangles are worked out with the
 * origin at the lower left, because hit testing needs them so, and are flipped to the top left
 * only when stored in an entry. The list is a snapshot: searching by name collects it afresh,
 * while the JSON writer formats whichever list it is handed.
 */
#include "Platform/Frame/ScreenTree.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Platform/Core/Runtime.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/WorldText.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/EventSystem.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/PointerHandlers.h"
#include "Platform/Widgets/TapTarget.h"
#include "Platform/Widgets/UiRect.h"

namespace Platform::Frame {
namespace {

// Screen pixels have their origin at the lower-left corner; scripts count
// from the top-left one.
Rect FromTopLeft(const Rect& r, int screenHeight) {
  // The height is subtracted too, since the corner moves from the lower edge to the upper: on a
  // screen 1080 high, y 100 with height 50 becomes 930.
  return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

// The bounds on screen of a rectangle in an object's own units.
std::optional<Rect> WorldBounds(const Object& object, const Rect& local, const Render::Camera* camera) {
  if (!camera) return std::nullopt;
  const Affine toWorld = object.WorldMatrix();
  // Starting from the infinities lets the first corner set all four bounds. All corners are needed
  // because under a rotation any of them can be the outermost.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Vec2 corner : {Vec2{local.xMin(), local.yMin()}, Vec2{local.xMax(), local.yMin()},
                            Vec2{local.xMin(), local.yMax()}, Vec2{local.xMax(), local.yMax()}}) {
    const Vec2 p = camera->WorldToScreenPoint(toWorld.Apply({corner.x, corner.y, 0}));
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // A shape flattened to a line or a point counts as having no rectangle.
  if (!(maxX > minX && maxY > minY)) return std::nullopt;
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

bool ClickHandlerTakesTaps(const Runtime& runtime, const Object& object, const Rect& screen) {
  Widgets::PointerClickHandler* own = nullptr;
  for (const auto& component : object.Components()) {
    auto* handler = dynamic_cast<Widgets::PointerClickHandler*>(component.get());
    if (!handler || !component->IsEnabled()) continue;
    // A button that is not interactable is passed over rather than ending the search, so another
    // click handler on the same object can still count.
    if (const auto* button = dynamic_cast<const Widgets::Button*>(component.get());
        button && !button->interactable)
      continue;
    own = handler;
    break;
  }
  if (!own || !Widgets::EventSystem::Current()) return false;
  // Off the screen (a panel slid aside) nothing can tap it.
  const Vec2 centre = screen.center();
  const Screen& size = runtime.GetScreen();
  // The far edges are exclusive: on a screen 800 wide, a centre at 799.5 is inside and one at 800
  // is not.
  if (centre.x < 0 || centre.y < 0 || centre.x >= size.width || centre.y >= size.height) return false;
  // Whatever lies on top (a dialog, a backdrop) takes the tap instead.
  return Widgets::EventSystem::ClickHandlerAt(runtime, centre) == own;
}

void Visit(const Runtime& runtime, Object& object, const std::string& parentPath, const std::string& scene,
           const Render::Camera* camera, std::vector<ScreenObject>& out) {
  // Returning here drops the whole subtree, so children of an inactive object are not listed
  // either.
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  ScreenObject entry;
  entry.object = &object;
  entry.name = object.GetName();
  entry.path = parentPath.empty() ? entry.name : parentPath + "/" + entry.name;
  entry.scene = scene;

  std::optional<Rect> screen;  // lower-left origin
  // The first component found decides: an object with a UiRect of no size gets no rectangle, even
  // if it also has a sprite.
  if (const auto* rect = object.GetComponent<Widgets::UiRect>()) {
    const Rect r = rect->GetWorldRect();
    if (r.width > 0 && r.height > 0) screen = r;
    if (screen) entry.takesTaps = ClickHandlerTakesTaps(runtime, object, *screen);
  } else if (const auto* target = object.GetComponent<Widgets::TapTarget>()) {
    screen = WorldBounds(object, target->LocalTapRect(), camera);
    entry.takesTaps = screen && target->TakesTapsNow();
  } else if (const auto* sprite = object.GetComponent<Render::Sprite>(); sprite && sprite->IsEnabled()) {
    // The unit square around the origin is the sprite's own extent; the object's world matrix
    // gives it size and place.
    screen = WorldBounds(object, Rect{-0.5f, -0.5f, 1, 1}, camera);
  }
  if (screen) entry.rect = FromTopLeft(*screen, runtime.GetScreen().height);

  const int height = runtime.GetScreen().height;
  if (auto* label = object.GetComponent<Widgets::Label>(); label && label->IsEnabled()) {
    entry.text = label->text;
    // A fully transparent label still reports its text, but no rectangle for it.
    if (label->GetColor().a > 0) {
      if (const auto drawn = label->DrawnTextRect()) entry.textRect = FromTopLeft(*drawn, height);
    }
  } else if (const auto* text = object.GetComponent<Render::WorldText>(); text && text->IsEnabled()) {
    entry.text = text->text;
  }
  if (const auto* image = object.GetComponent<Widgets::Image>(); image && image->IsEnabled()) {
    if (const auto drawn = image->DrawnRect()) entry.imageRect = FromTopLeft(*drawn, height);
    entry.icon = image->shape == Render::Shape::Icon;
  }
  out.push_back(std::move(entry));
  // A copy, not a reference: the recursive calls append to the same vector, which may reallocate
  // and move its entries.
  const std::string path = out.back().path;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    Visit(runtime, object.GetChild(i), path, scene, camera, out);
}

// Whole pixels read better and are what a tap names: rounded as shapes
// are drawn, the corner and the size each on its own.
nlohmann::ordered_json Pixels(const Rect& r) {
  // Rounding the size apart from the corner can shift the far edge: x 10.4 with width 20.4 gives
  // 10 and 20, though the edge at 30.8 would round to 31.
  return {{"x", std::lround(r.x)},
          {"y", std::lround(r.y)},
          {"width", std::lround(r.width)},
          {"height", std::lround(r.height)}};
}

}  // namespace

std::vector<ScreenObject> ScreenTree::Collect(const Runtime& runtime) {
  std::vector<ScreenObject> out;
  // Without a main camera, sprites and tap targets get no rectangle; objects with a UiRect still
  // do.
  const Render::Camera* camera = Render::Camera::Main(runtime);
  for (Scene* scene : runtime.LoadedScenes()) {
    for (size_t i = 0; i < scene->RootCount(); ++i)
      Visit(runtime, scene->GetRoot(i), "", scene->GetName(), camera, out);
  }
  return out;
}

std::optional<ScreenObject> ScreenTree::FindPressable(const Runtime& runtime, std::string_view name) {
  for (ScreenObject& entry : Collect(runtime)) {
    // A match that takes no taps does not end the search: if the first of two objects with one
    // name is covered, the second is returned. The result always has a rectangle.
    if ((entry.name == name || entry.path == name) && entry.takesTaps && entry.rect) return std::move(entry);
  }
  return std::nullopt;
}

std::string ScreenTree::ToJson(const Runtime& runtime, const std::vector<ScreenObject>& objects) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ScreenObject& o : objects) {
    nlohmann::ordered_json entry;
    entry["name"] = o.name;
    entry["path"] = o.path;
    entry["scene"] = o.scene;
    // This key is always present, null when there is no rectangle; the optional ones below are
    // left out instead.
    entry["rect"] = o.rect ? Pixels(*o.rect) : nlohmann::ordered_json(nullptr);
    entry["takesTaps"] = o.takesTaps;
    if (o.text) entry["text"] = *o.text;
    if (o.textRect) entry["textRect"] = Pixels(*o.textRect);
    if (o.imageRect) entry["imageRect"] = Pixels(*o.imageRect);
    if (o.icon) entry["icon"] = true;
    list.push_back(std::move(entry));
  }
  nlohmann::ordered_json tree;
  tree["screen"] = {{"width", runtime.GetScreen().width}, {"height", runtime.GetScreen().height}};
  tree["objects"] = std::move(list);
  // Invalid UTF-8 in a text must not stop the dump.
  return tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Platform::Frame
