#pragma once

#include "Platform/Core/Math.h"
#include "Scripts/Engine/Colors/ColorScheme.h"

// Every colour of the game's screens, in one place: the ones that stay the
// same whatever the player's colour scheme, then the two schemes' own sets.
// Scenes read them as they build their objects; components that follow the
// player's scheme read the scheme's set through their scene's Colors
// (Colors::For). All of them are made for the game's dark screens.
namespace Engine::Colors::Palette {

using Platform::Color;

// The screens' background: the camera clears to it and the window opens in it.
inline constexpr Color Background = Color::Hex(0x121418);
// Text, titles, the keys' letters and the wait sign.
inline constexpr Color Text = Color::Hex(0xE8ECF2);
// The running text of the help pages.
inline constexpr Color BodyText = Color::Hex(0xC3C9D2);
// Captions, the reveal markers, the bars of the guess chart.
inline constexpr Color Subtle = Color::Hex(0x8E97A4);
// Cards on the game screen: the statistics panel and the help pages.
inline constexpr Color Card = Color::Hex(0x1B1F26);
// The card of the menu's settings dialog.
inline constexpr Color MenuCard = Color::Hex(0x1C1F26);
// The keys, the header's buttons, the notice band and a slider's track.
inline constexpr Color Control = Color::Hex(0x2B303A);
// The outline of a cell.
inline constexpr Color Outline = Color::Hex(0x3A404B);

// The prompts that come over a screen: the rating request, the consent
// dialog and the advert's stand-in.
inline constexpr Color PromptCard = Color::Hex(0x1E2430);
inline constexpr Color PromptSubtle = Color::Hex(0xA8B0BE);
inline constexpr Color PromptAccent = Color::Hex(0x6AAA64);
inline constexpr Color PromptButton = Color::Hex(0x3A4250);

// Images that fade in start from nothing.
inline constexpr Color Clear{0, 0, 0, 0};
// What lies behind a dialog, dimmed: the game screen, its help, the menu,
// the consent dialog.
inline constexpr Color GameDim{0.02f, 0.03f, 0.05f, 0.7f};
inline constexpr Color HelpDim{0.02f, 0.03f, 0.05f, 0.8f};
inline constexpr Color MenuDim{0, 0, 0, 0.65f};
inline constexpr Color ConsentDim{0, 0, 0, 0.7f};
// What hides the screen while an advert loads and shows (it fades in from
// the same colour, transparent).
inline constexpr Color AdvertBackdrop{0.06f, 0.08f, 0.09f, 1};

// The default scheme reads the answer by hue: light text on dark buttons,
// and answer colours that stand out from a checked cell. tools/check_colors.py
// measures the answer colours of both schemes (CI runs it): each stands out
// from the checked cell by a contrast of 3:1 or more, and no two of them,
// nor the checked row's first grey, look alike.
inline constexpr ColorScheme Default{
    .levelButton = {Color::Hex(0x394150), Color::Hex(0x3FA66A), Color::Hex(0xB5504A), Color::Hex(0x23272F)},
    .boardButton = {Color::Hex(0xE8ECF2), Color::Hex(0x15181D), Color::Hex(0x3A3F48), Color::Hex(0x7D8591)},
    .tileBackground = {Color::Hex(0x1C1F26), Color::Hex(0x2B303A), Color::Hex(0x3A3F48), Color::Hex(0xD9962A),
                       Color::Hex(0x4CAF62)},
    .statistics = {Color::Hex(0x5ED17A), Color::Hex(0x4A5160)},
    .pixelStatus = {Color::Hex(0xEEF1F5), Color::Hex(0xBCC3CE), Color::Hex(0x7A8390), Color::Hex(0xC8645E),
                    Color::Hex(0xD9962A), Color::Hex(0x5ED17A)},
    .checkedColor = Color::Hex(0x1F232A),
};

// The high-contrast scheme: orange and sky blue (told apart by every common
// form of colour blindness) for the two good answers, two greys far apart in
// lightness for the others (3:1 between them, as each has against the
// checked cell's background, since only lightness tells greys apart). The
// greys lean slightly warm and cool, which keeps them apart from the
// near-white of a row just checked without giving up lightness; the checked
// cell is a shade darker than the default's to leave room for the dark grey.
inline constexpr ColorScheme HighContrast{
    .levelButton = {Color::Hex(0x4A4F59), Color::Hex(0x2F8FD0), Color::Hex(0xE08A00), Color::Hex(0x23262C)},
    .boardButton = {Color::Hex(0xFFFFFF), Color::Hex(0x000000), Color::Hex(0x3A3D44), Color::Hex(0x9A9EA6)},
    .tileBackground = {Color::Hex(0x16181C), Color::Hex(0x2C2F36), Color::Hex(0x545454), Color::Hex(0x8ED3F7),
                       Color::Hex(0xF0A818)},
    .statistics = {Color::Hex(0xF0A818), Color::Hex(0x5A5E66)},
    .pixelStatus = {Color::Hex(0xFFFFFF), Color::Hex(0xF0F0FF), Color::Hex(0xC8C8B8), Color::Hex(0x68686E),
                    Color::Hex(0x8ED3F7), Color::Hex(0xF0A818)},
    .checkedColor = Color::Hex(0x15171B),
};

}  // namespace Engine::Colors::Palette
