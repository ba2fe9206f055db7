#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Sequence.h"

namespace Platform::Ui {
class Image;
class Label;
}  // namespace Platform::Ui

namespace Engine::Ui {

// A short line that tells the player something happened ("Result
// copied"): it shows for a moment over the screen, then fades away.
class Notice : public Platform::Component {
 public:
  // Set when the scene is assembled.
  Platform::Ui::Label* label = nullptr;
  // The plate behind the text, on the notice's own object, if any.
  Platform::Ui::Image* background = nullptr;
  float showSeconds = 1.5f;
  float fadeSeconds = 0.3f;

  void Show(const std::string& text);
  const std::string& Text() const { return _text; }

 protected:
  void Awake() override;

 private:
  Platform::Sequence ShowSequence();

  std::string _text;
  float _backgroundAlpha = 1;
  Platform::SequenceId _showing = 0;
};

}  // namespace Engine::Ui
