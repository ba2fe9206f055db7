/*
 * The shared steps for building menu objects: each creates a child, gives it a rectangle through
 * Placed and then adds its components. The larger pieces are made of the smaller ones, so a back
 * button is a wide button, which is a plain button with an icon and a label. Colours mostly come
 * from a SchemeTint with a role; where it is left out, the caller has to colour the image.
 */
#include "Scenes/MainMenuPieces.h"

#include "Platform/Widgets/Button.h"
#include "Scripts/MainMenu/MenuIcons.h"
#include "Scripts/MainMenu/UiRectSlider.h"

namespace Scenes::MenuBuild {

// Adds a new UiRect, so call it once for an object; later changes go through the returned
// reference.
Widgets::UiRect& Placed(Object& o, const Place& p) {
  auto& rect = o.AddComponent<Widgets::UiRect>();
  rect.anchorMin = p.anchorMin;
  rect.anchorMax = p.anchorMax;
  rect.sizeDelta = p.size;
  rect.anchoredPosition = p.position;
  rect.pivot = p.pivot;
  return rect;
}

// The label comes back by reference so that callers can change wrapping or alignment, or keep a
// pointer for later text.
Widgets::Label& AddLabel(Object& parent, const std::string& name, const std::string& text, float size,
                         const Place& p, Role role, bool bold, Render::HorizontalAlignment align) {
  Object& o = parent.CreateChild(name);
  Placed(o, p);
  auto& label = o.AddComponent<Widgets::Label>(text, size);
  label.bold = bold;
  label.horizontalAlignment = align;
  o.AddComponent<SchemeTint>(role);
  return label;
}

Widgets::Image& AddIcon(Object& parent, const Icon& icon, const Place& p, std::optional<Role> role) {
  Object& o = parent.CreateChild("Icon");
  Placed(o, p);
  auto& image = o.AddComponent<Widgets::Image>(Color{}, Render::Shape::Icon);
  image.icon = icon;
  // Icons lie on top of buttons, and a press has to reach the button beneath.
  image.raycastTarget = false;
  if (role) o.AddComponent<SchemeTint>(*role);
  return image;
}

// The button's own image is its background, and callers that pass tinted as false fetch it with
// GetComponent to colour it.
Object& AddButton(Object& parent, const std::string& name, const Place& p, std::function<void()> onClick,
                  Render::Shape shape, bool tinted) {
  Object& o = parent.CreateChild(name);
  Placed(o, p);
  auto& image = o.AddComponent<Widgets::Image>(Color{}, shape);
  image.cornerRadius = 0.22f;
  if (tinted) o.AddComponent<SchemeTint>(Role::ButtonBackground);
  o.AddComponent<Widgets::Button>(std::move(onClick));
  return o;
}

Object& AddWideButton(Object& parent, const std::string& name, const std::string& caption, const Icon& icon,
                      const Place& p, std::function<void()> onClick) {
  Object& o = AddButton(parent, name, p, std::move(onClick));
  // Sizes follow the button's height: at 190 the icon is about 80 across, centred 95 from the left
  // edge, and the caption's size is 57. The height must therefore be given in p.size, not by
  // stretched anchors.
  AddIcon(o, icon,
          {{0, 0.5f}, {0, 0.5f}, {p.size.y * 0.42f, p.size.y * 0.42f}, {p.size.y * 0.5f, 0}, {0.5f, 0.5f}},
          Role::Text);
  AddLabel(o, "Label", caption, p.size.y * 0.3f, Span({0.1f, 0}, {0.9f, 1}), Role::Text, true).wrap = false;
  return o;
}

Object& AddBackButton(Object& parent, const std::string& name, float top, std::function<void()> onClick) {
  return AddWideButton(parent, name, "BACK", MainMenu::MenuIcons::Back(), Top(top, {420, 120}),
                       std::move(onClick));
}

// The outer area stretches with the panel, less the two margins, and the block keeps its height in
// the middle of it. A taller screen thus adds equal space above and below, while a block higher
// than the area sticks out at both ends.
Object& AddBlock(Object& panel, float belowTop, float height, float belowBottom) {
  Object& area = panel.CreateChild("Area");
  auto& rect = Placed(area, Full());
  // The offsets replace the zero ones from Full; the top one is negative because y grows upwards.
  rect.SetOffsetMin({0, belowBottom});
  rect.SetOffsetMax({0, -belowTop});
  Object& block = area.CreateChild("Block");
  Placed(block, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1000, height}, {0, 0}, {0.5f, 0.5f}});
  return block;
}

Object& AddPanel(Object& column, const char* name) {
  Object& o = column.CreateChild(name);
  Placed(o, Full());
  o.AddComponent<MainMenu::UiRectSlider>();  // slides one canvas width
  return o;
}

}  // namespace Scenes::MenuBuild
