#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/Widgets/PointerHandlers.h"

namespace Platform::Widgets {
class Label;
}
namespace StatsClient {
class StatsSender;
}

namespace MainMenu::Modes {

// Opens the links of the about text: the maker's other games in the store
// ("games"), the privacy policy ("policy") and an e-mail to the maker
// ("email"). The text's markup names each link.
class AboutPanelPointerClickHandler : public Platform::Component,
                                      public Platform::Widgets::PointerClickHandler {
 public:
  static constexpr const char* GameName = "Tavrenquil";

  // Also receives the usage event of each opened link ("about_games",
  // "about_policy", "about_email"), besides the statistics client.
  std::function<void(const std::string& eventName)> reportEvent;

  void OnPointerClick(const Platform::Widgets::PointerEvent& event) override;
  // Runs what a tap on that link does; false for a name that is no link.
  bool OpenLink(std::string_view linkId);

  // The text as a URL carries it: UTF-8 bytes, a space as "+", control
  // and non-ASCII bytes and the reserved punctuation as "%" and two
  // lowercase hexadecimal digits.
  static std::string EscapeUrl(std::string_view text);
  // "mailto:" with the escaped address and the game's name as the subject.
  static std::string EmailUrl(std::string_view address, std::string_view subject);
  // Opens the first address, or the second where the system cannot open
  // the first (a desktop has no store for the store's own scheme). The
  // address opened, or empty when neither could be.
  static std::string OpenWithFallback(const std::string& address, const std::string& fallback);

 protected:
  void Awake() override;

 private:
  void Report(const char* eventName);

  Platform::Widgets::Label* _text = nullptr;
  StatsClient::StatsSender* _statsSender = nullptr;
};

}  // namespace MainMenu::Modes
