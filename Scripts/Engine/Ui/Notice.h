#pragma once

#include <string>

#include "Platform/Core/Component.h"

namespace Platform {
class Object;
}
namespace Platform::Widgets {
class Label;
}

namespace Engine::Ui {

// A short message over the screen that goes away by itself ("Result
// copied"). It takes no taps, so play goes on under it. The component's
// own object stays active to count the time; its panel shows and hides.
class Notice : public Platform::Component {
 public:
  // A notice at the top of the screen's safe area, over what is there: a
  // rounded band with a line or two of text, hidden until shown. The parent
  // is a canvas (or a rectangle covering it); create the notice after the
  // parent's other children, so that it is drawn over them.
  static Notice& Create(Platform::Object& parent);

  // Shows the text for this many seconds of game time; a notice already on
  // screen gives way to it.
  void Show(const std::string& text, float seconds);
  void Hide();
  bool IsShowing() const;
  // The text shown last.
  const std::string& Text() const;

  Platform::Object* panel = nullptr;
  Platform::Widgets::Label* label = nullptr;

 protected:
  void Update() override;

 private:
  double _remaining = 0;
};

}  // namespace Engine::Ui
