/*
 * Turns a tap on the about text into an opened address and a usage event. The label finds the link
 * under the pointer, OpenLink chooses the address from the maker's settings, and Report passes the
 * event to whichever receivers exist. The escaping helpers are static and keep no state.
 */
#include "Scripts/MainMenu/Modes/AboutPanelPointerClickHandler.h"

#include <algorithm>
#include <array>

#include "Platform/Sdl/System.h"
#include "Platform/Widgets/Label.h"
#include "Scripts/Engine/MakerSettings.h"
#include "Scripts/MainMenu/Wiring.h"
#include "Scripts/StatsClient/StatsSender.h"

namespace MainMenu::Modes {
namespace {

// The punctuation that a URL reserves, escaped like any byte outside
// printable ASCII.
constexpr std::array<unsigned char, 25> kReserved = {'@',  '&', ';',  ':', '<', '>', '=', '?', '"',
                                                     '\'', '/', '\\', '!', '#', '%', '+', '$', ',',
                                                     '{',  '}', '|',  '^', '[', ']', '`'};

bool Escaped(unsigned char byte) {
  // A space passes this test as printable; EscapeUrl deals with it beforehand.
  return byte < 0x20 || byte > 0x7e || std::find(kReserved.begin(), kReserved.end(), byte) != kReserved.end();
}

}  // namespace

std::string AboutPanelPointerClickHandler::EscapeUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The worst case is three characters for one byte, so the string does not grow again in the
  // loop.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // A plain char may be negative for bytes from 0x80 up, which would spoil the comparison and
    // the table index below. As unsigned bytes, the UTF-8 pair C3 A9 becomes "%c3%a9".
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '+';
    } else if (Escaped(byte)) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::string AboutPanelPointerClickHandler::EmailUrl(std::string_view address, std::string_view subject) {
  // Mail programs read "+" as a plus sign, not as a space; an escaped plus
  // of the subject itself is "%2b" by now and stays one.
  std::string escapedSubject;
  // The subject "A+B c" leaves EscapeUrl as "A%2bB+c" and ends as "A%2bB%20c".
  for (const char c : EscapeUrl(subject)) escapedSubject += c == '+' ? std::string("%20") : std::string(1, c);
  return "mailto:" + EscapeUrl(address) + "?subject=" + escapedSubject;
}

std::string AboutPanelPointerClickHandler::OpenWithFallback(const std::string& address,
                                                            const std::string& fallback) {
  // An empty address is skipped without asking the system.
  if (!address.empty() && Platform::Sdl::System::OpenUrl(address)) return address;
  if (!fallback.empty() && Platform::Sdl::System::OpenUrl(fallback)) return fallback;
  return {};
}

void AboutPanelPointerClickHandler::Awake() {
  _text = &Wired(GetComponent<Platform::Widgets::Label>(), *this, "Label");
  // May be null; Report tests it before sending.
  _statsSender = StatsClient::StatsSender::Get();
}

void AboutPanelPointerClickHandler::OnPointerClick(const Platform::Widgets::PointerEvent& event) {
  const std::optional<std::string> link = _text->FindLinkAt(event.position);
  if (link) OpenLink(*link);
}

bool AboutPanelPointerClickHandler::OpenLink(std::string_view linkId) {
  const Engine::MakerSettings& maker = Engine::MakerSettings::Current();
  // Tells only whether the name is a link, not whether the system managed to open its address.
  bool known = false;
  if (linkId == "games") {
    OpenWithFallback(maker.PublisherStoreUrl(), maker.PublisherWebUrl());
    Report("about_games");
    known = true;
  }
  if (linkId == "policy") {
    OpenWithFallback(maker.PrivacyUrl(), {});
    Report("about_policy");
    known = true;
  }
  if (linkId == "email") {
    OpenWithFallback(EmailUrl(maker.contactEmail, GameName), {});
    Report("about_email");
    known = true;
  }
  return known;
}

void AboutPanelPointerClickHandler::Report(const char* eventName) {
  if (_statsSender) _statsSender->Event(eventName);
  if (reportEvent) reportEvent(eventName);
}

}  // namespace MainMenu::Modes
