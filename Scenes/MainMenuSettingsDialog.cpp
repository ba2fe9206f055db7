/*
 * Builds the settings dialog and the backdrop behind it, both filling the dialogs' canvas and both
 * left inactive. The controls call the SettingsDialog component, which in turn holds pointers to
 * the slider, images, text and row it has to update. The controller must be in the Menu
 * beforehand. Other dialogs reach the backdrop through m.settings, so they have to be built after
 * this one.
 */
#include "Platform/Widgets/Slider.h"
#include "Scenes/MainMenuPanels.h"
#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Dialog/DialogBackdrop.h"
#include "Scripts/MainMenu/MenuIcons.h"

namespace Scenes::MenuBuild {

void BuildSettingsDialog(Object& canvasObject, Menu& m) {
  // Made before the dialog, so it comes first among the canvas's children and the dialog follows
  // it.
  Object& backdropObject = canvasObject.CreateChild("DialogBackdrop");
  Placed(backdropObject, Full());
  // Starts out clear; the colour for the shown state is given to the backdrop component
  // separately.
  backdropObject.AddComponent<Widgets::Image>(Palette::Clear);
  auto& backdrop = backdropObject.AddComponent<Engine::Dialog::DialogBackdrop>();
  backdrop.visibleColor = Palette::MenuDim;
  backdropObject.SetActive(false);

  Object& o = canvasObject.CreateChild("SettingsDialog");
  Placed(o, Full());
  auto& settings = o.AddComponent<MainMenu::Dialogs::SettingsDialog>();
  m.settings = &settings;
  m.controller->settingsDialog = &settings;
  settings.dialogBackdrop = &backdrop;
  settings.showDuration = 0.35f;
  // Top down: title, sound, colours, the privacy row when adverts are
  // asked about; the close button at the bottom. Buttons are 150 units
  // high, 48 dp on the narrowest phone.
  settings.heightWithoutAdsSettings = 790;
  // The difference of 180 makes room for the privacy row. The close button takes the lowest 190
  // units, so its top is at 600 or 780; the content above ends at 530 or, with the row, at 710.
  // Either way 70 units stay free.
  settings.heightWithAdsSettings = 970;

  Object& body = o.CreateChild("Dialog");
  // Starts at the height without the privacy row; the dialog keeps this rectangle and both
  // heights, so it can resize the body.
  settings.dialog = &Placed(body, {{0.5f, 0.5f}, {0.5f, 0.5f}, {920, 790}, {0, 0}, {0.5f, 0.5f}});
  auto& bodyImage = body.AddComponent<Widgets::Image>(Palette::MenuCard, Render::Shape::RoundedSquare);
  bodyImage.cornerRadius = 0.06f;
  AddLabel(body, "SettingsTitle", "SETTINGS", 64, Top(40, {800, 90}), Role::Text, true);

  AddLabel(body, "SoundCaption", "Sound volume", 42, Top(150, {760, 60}), Role::SubtleText, false,
           Render::HorizontalAlignment::Left);
  Object& track = body.CreateChild("SoundVolume");
  Placed(track, Top(230, {760, 50}));
  auto& trackImage = track.AddComponent<Widgets::Image>(Palette::Control, Render::Shape::RoundedSquare);
  trackImage.cornerRadius = 0.5f;
  auto& slider = track.AddComponent<Widgets::Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  // Whole steps from 0 to 10 give eleven volume settings.
  slider.wholeNumbers = true;
  Object& fill = track.CreateChild("Fill");
  // Both anchors are at the left edge, so the fill has no width until the slider, which holds its
  // rectangle, moves them.
  slider.fillRect = &Placed(fill, Span({0, 0}, {0, 1}));
  auto& fillImage = fill.AddComponent<Widgets::Image>(Color{}, Render::Shape::RoundedSquare);
  fillImage.cornerRadius = 0.5f;
  fillImage.raycastTarget = false;
  fill.AddComponent<SchemeTint>(Role::Accent);
  Object& handle = track.CreateChild("Handle");
  // At 80 units the handle is taller than the 50 unit track and sticks out 15 above and below.
  slider.handleRect = &Placed(handle, {{0, 0.5f}, {0, 0.5f}, {80, 80}, {0, 0}, {0.5f, 0.5f}});
  auto& handleImage = handle.AddComponent<Widgets::Image>(Color{}, Render::Shape::Circle);
  // Like the fill, the handle lets the pointer through to the track, where the slider component
  // is.
  handleImage.raycastTarget = false;
  handle.AddComponent<SchemeTint>(Role::Text);
  // The value passed in is dropped: the dialog has its own pointer to the slider.
  slider.onValueChanged = [&settings](float) { settings.OnSoundVolumeChange(); };
  settings.soundVolumeSlider = &slider;

  AddLabel(body, "SchemeCaption", "Colours", 42, Top(310, {760, 60}), Role::SubtleText, false,
           Render::HorizontalAlignment::Left);
  using Scheme = Engine::Colors::Colors::Scheme;
  // The dialog marks the chosen one itself.
  Object& plain = AddButton(
      body, "SchemeDefault", Top(380, {370, 150}, -195),
      [&settings] { settings.OnColorSchemeClick(Scheme::Default); }, Render::Shape::RoundedSquare, false);
  AddLabel(plain, "Label", "DEFAULT", 40, Full(), Role::Text, true);
  Object& high = AddButton(
      body, "SchemeHighContrast", Top(380, {370, 150}, 195),
      [&settings] { settings.OnColorSchemeClick(Scheme::HighContrast); }, Render::Shape::RoundedSquare,
      false);
  AddLabel(high, "Label", "HIGH CONTRAST", 34, Full(), Role::Text, true);
  // With centres at -195 and 195 and a width of 370, the two buttons span the same 760 units as
  // the track, with 20 between them. Their images are kept so that the dialog can colour them.
  settings.defaultSchemeImage = plain.GetComponent<Widgets::Image>();
  settings.highContrastSchemeImage = high.GetComponent<Widgets::Image>();

  // A parent for the button alone, so the dialog can show or hide the whole row through
  // adSettingsPanel.
  Object& privacy = body.CreateChild("PrivacyRow");
  Placed(privacy, Top(560, {760, 150}));
  Object& privacyButton =
      AddButton(privacy, "PrivacySettings", Full(), [&settings] { settings.OnAdsSettingsClick(); });
  settings.adsTypeText = &AddLabel(privacyButton, "Label", "", 40, Full(), Role::Text, true);
  settings.adSettingsPanel = &privacy;

  // Anchored to the body's bottom edge, unlike the rows above, so it moves along when the height
  // changes.
  AddWideButton(body, "SettingsClose", "CLOSE", MainMenu::MenuIcons::Close(),
                {{0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 40}, {0.5f, 0}}, [&settings] { settings.Close(); });
  // Hidden last, once the component has all its pointers.
  o.SetActive(false);
}

}  // namespace Scenes::MenuBuild
