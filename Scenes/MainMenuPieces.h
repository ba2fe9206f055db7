#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Render/PixelIcon.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Colors/Palette.h"
#include "Scripts/MainMenu/DailyPanel/DailyPanel.h"
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"
#include "Scripts/MainMenu/LevelsPanel/LevelsPanel.h"
#include "Scripts/MainMenu/MainMenuController.h"
#include "Scripts/MainMenu/Modes/ModesPanel.h"
#include "Scripts/MainMenu/PanelSwitcher.h"
#include "Scripts/MainMenu/SchemeTint.h"

// The steps the main menu's panels and dialogs are built from, and the
// scene data they share, in layout units of a 1080 by 1920 canvas that grows
// in height on tall screens and in width on wide ones.
namespace Scenes::MenuBuild {

using MainMenu::SchemeTint;
using Platform::Color;
using Platform::Object;
using Role = MainMenu::SchemeTint::Role;
using Icon = std::shared_ptr<const Platform::Render::PixelIcon>;
namespace Widgets = Platform::Widgets;
namespace Render = Platform::Render;
namespace Palette = Engine::Colors::Palette;

constexpr Platform::Vec2 kReferenceResolution{1080, 1920};
constexpr float kBelowLogo = 400;       // room the full-size title takes at the top
constexpr float kBelowSmallLogo = 170;  // and the shrunk one
constexpr float kButtonsHeight = 340;   // the modes panel's row of small buttons

// The components that the panels and dialogs are wired to as the menu is
// built, each set by the builder of its panel.
struct Menu {
  MainMenu::MainMenuController* controller = nullptr;
  MainMenu::PanelSwitcher* switcher = nullptr;
  MainMenu::Modes::ModesPanel* modes = nullptr;
  MainMenu::LevelsPanel::LevelsPanel* levels = nullptr;
  MainMenu::DailyPanel::DailyPanel* daily = nullptr;
  MainMenu::Dialogs::SettingsDialog* settings = nullptr;
};

struct Place {
  Platform::Vec2 anchorMin{0.5f, 1}, anchorMax{0.5f, 1};
  Platform::Vec2 size{0, 0};
  Platform::Vec2 position{0, 0};
  Platform::Vec2 pivot{0.5f, 1};
};

// A rectangle centred on the horizontal middle, `top` below its parent's top.
inline Place Top(float top, Platform::Vec2 size, float x = 0) {
  return {{0.5f, 1}, {0.5f, 1}, size, {x, -top}, {0.5f, 1}};
}
inline Place Full() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
inline Place Span(Platform::Vec2 anchorMin, Platform::Vec2 anchorMax) {
  return {anchorMin, anchorMax, {0, 0}, {0, 0}, {0.5f, 0.5f}};
}

Platform::Widgets::UiRect& Placed(Platform::Object& o, const Place& p);

Platform::Widgets::Label& AddLabel(
    Platform::Object& parent, const std::string& name, const std::string& text, float size, const Place& p,
    Role role, bool bold = false,
    Platform::Render::HorizontalAlignment align = Platform::Render::HorizontalAlignment::Center);

// Without a role the icon's colour is left to its owner.
Platform::Widgets::Image& AddIcon(Platform::Object& parent, const Icon& icon, const Place& p,
                                  std::optional<Role> role);

// A rounded button, named so that a script can press it.
Platform::Object& AddButton(Platform::Object& parent, const std::string& name, const Place& p,
                            std::function<void()> onClick,
                            Platform::Render::Shape shape = Platform::Render::Shape::RoundedSquare,
                            bool tinted = true);

// A wide button with an icon on the left and a caption.
Platform::Object& AddWideButton(Platform::Object& parent, const std::string& name, const std::string& caption,
                                const Icon& icon, const Place& p, std::function<void()> onClick);

Platform::Object& AddBackButton(Platform::Object& parent, const std::string& name, float top,
                                std::function<void()> onClick);

// The part of a panel between the title and `belowBottom` from the bottom,
// with a block of fixed height centred in it.
Platform::Object& AddBlock(Platform::Object& panel, float belowTop, float height, float belowBottom = 0);

// A panel of the menu's column, which slides one canvas width.
Platform::Object& AddPanel(Platform::Object& column, const char* name);

// A panel with its component, which the menu keeps in `kept`.
template <class Panel>
Panel& AddPanel(Platform::Object& column, const char* name, Panel*& kept) {
  kept = &AddPanel(column, name).AddComponent<Panel>();
  return *kept;
}

}  // namespace Scenes::MenuBuild
