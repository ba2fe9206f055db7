/*
 * Fills the settings from the audio controller, the consent state and the chosen colour scheme on
 * Show, and applies each change at once. Volume changes take effect while the slider moves but are
 * saved on Close. The audio, consent, lock and stats services are all optional here, and what
 * depends on a missing one is skipped.
 */
#include "Scripts/MainMenu/Dialogs/SettingsDialog.h"

#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/Slider.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/AudioController.h"
#include "Scripts/Engine/Colors/ColorSchemeSetting.h"
#include "Scripts/Engine/TimedLocks.h"
#include "Scripts/Engine/UserConsent/UserConsent.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace MainMenu::Dialogs {

using Engine::Colors::Colors;

void SettingsDialog::Awake() {
  BaseDialog::Awake();
  _timedLocks = Engine::TimedLocks::Get();
  _userConsent = Engine::UserConsent::UserConsent::Get();
  _statsSender = StatsClient::StatsSender::Get();
  adsTypeText->text = "Privacy settings";
}

void SettingsDialog::Show(bool canShowAdSettings) {
  BaseDialog::Show();
  // Setting the slider from code must not count as the player's change, or opening the dialog
  // could start the test click.
  _disableChanges = true;
  // A volume of 0.7 puts the slider at 7, and OnSoundVolumeChange divides by 10 on the way back.
  if (_audioController) soundVolumeSlider->SetValue(_audioController->GetSoundsVolume() * 10);
  _disableChanges = false;
  const bool withPrivacy = canShowAdSettings && ShowPrivacyButton();
  // The height follows the privacy row, so hiding the row leaves no gap: 760 with it and 600
  // without, by default.
  dialog->sizeDelta.y = withPrivacy ? heightWithAdsSettings : heightWithoutAdsSettings;
  adSettingsPanel->SetActive(withPrivacy);
  MarkScheme();
}

void SettingsDialog::OnSoundVolumeChange() {
  if (_disableChanges) return;
  if (_audioController) _audioController->SetSoundVolume(soundVolumeSlider->Value() / 10);
  // Each change restarts the 0.2 seconds, so dragging stays silent and the click comes once the
  // slider has rested.
  _soundTestCountown = 0.2f;
}

void SettingsDialog::Update() {
  // Zero or less means no test is pending. The frame that crosses zero plays the click, and later
  // frames stop here, so it sounds once.
  if (_soundTestCountown <= 0) return;
  _soundTestCountown -= static_cast<float>(GetRuntime().GetTime().DeltaTime());
  if (_soundTestCountown <= 0 && _audioController) _audioController->PlayClickUi();
}

void SettingsDialog::Close() {
  // A second call while the dialog is closing neither saves nor closes again.
  if (closing) return;
  if (_audioController) _audioController->SaveVolumes();
  BaseDialog::Close();
}

void SettingsDialog::OnAdsSettingsClick() {
  if (_audioController) _audioController->PlayClickUi();
  if (_statsSender) _statsSender->Event("ad_consent_manual");
  if (_userConsent) _userConsent->ShowPrivacyOptionsForm();
}

bool SettingsDialog::ShowPrivacyButton() const { return _userConsent && _userConsent->showPrivacyButton; }

void SettingsDialog::OnColorSchemeClick(Colors::Scheme scheme) {
  if (_timedLocks && !_timedLocks->CanLock("button_click", 0.5f)) return;
  if (_audioController) _audioController->PlayClickUi();
  Engine::Colors::ColorSchemeSetting::Store(scheme);
  // Comes after Store, because MarkScheme reads the chosen scheme back.
  MarkScheme();
}

void SettingsDialog::MarkScheme() {
  Colors* colors = Colors::Get(GetObject());
  if (!colors) return;
  const bool high = Colors::Chosen() == Colors::Scheme::HighContrast;
  const Engine::Colors::ColorScheme& scheme = colors->For(Colors::Chosen());
  const Platform::Color on = scheme.levelButton.finished, off = scheme.levelButton.unfinished;
  if (defaultSchemeImage) defaultSchemeImage->SetColor(high ? off : on);
  if (highContrastSchemeImage) highContrastSchemeImage->SetColor(high ? on : off);
}

void SettingsDialog::RequireReferences(Platform::RequiredReferences& required) const {
  required.Require("dialog", dialog);
  required.Require("adSettingsPanel", adSettingsPanel);
  required.Require("soundVolumeSlider", soundVolumeSlider);
  required.Require("adsTypeText", adsTypeText);
}

}  // namespace MainMenu::Dialogs
