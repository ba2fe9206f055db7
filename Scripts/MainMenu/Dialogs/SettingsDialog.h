#pragma once

#include "Scripts/Engine/Colors/Colors.h"
#include "Scripts/Engine/Dialog/BaseDialog.h"

namespace Platform {
class Object;
}
namespace Platform::Widgets {
class Button;
class Image;
class Label;
class Slider;
class UiRect;
}  // namespace Platform::Widgets
namespace StatsClient {
class StatsSender;
}
namespace Engine {
class TimedLocks;
}
namespace Engine::UserConsent {
class UserConsent;
}

namespace MainMenu::Dialogs {

// The sound volume, with a test click once the slider rests, and the
// colour scheme, and the privacy row where the consent flow wants one.
class SettingsDialog : public Engine::Dialog::BaseDialog {
 public:
  Platform::Widgets::UiRect* dialog = nullptr;
  Platform::Object* adSettingsPanel = nullptr;
  // Tenths of full volume, 0 to 10.
  Platform::Widgets::Slider* soundVolumeSlider = nullptr;
  float heightWithoutAdsSettings = 600;
  float heightWithAdsSettings = 760;
  Platform::Widgets::Label* adsTypeText = nullptr;
  // The two choices of the colour scheme row; the chosen one is marked.
  Platform::Widgets::Image* defaultSchemeImage = nullptr;
  Platform::Widgets::Image* highContrastSchemeImage = nullptr;

  void Show(bool canShowAdSettings);
  void Show() override { Show(true); }
  void Close() override;
  void OnSoundVolumeChange();
  void OnAdsSettingsClick();
  void OnColorSchemeClick(Engine::Colors::Colors::Scheme scheme);

  float SoundTestCountdown() const { return _soundTestCountown; }

 protected:
  void Awake() override;
  void RequireReferences(Platform::RequiredReferences& required) const override;
  void Update() override;

 private:
  bool ShowPrivacyButton() const;
  void MarkScheme();

  float _soundTestCountown = 0;
  bool _disableChanges = false;
  Engine::TimedLocks* _timedLocks = nullptr;
  Engine::UserConsent::UserConsent* _userConsent = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
};

}  // namespace MainMenu::Dialogs
